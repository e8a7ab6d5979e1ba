/*
 * Drives the settings popup through its handlers and checks that a change is in PlayerPrefs at
 * once and already shows on the open screens. Language, camera shake and preferences are static
 * state shared by the whole process, so the fixture fixes the language before the screens exist
 * and undoes its changes afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/Locale.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/CameraController.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"
#include "ui/Menu.h"
#include "ui/ScreenNames.h"
#include "ui/SettingsPopup.h"
#include "ui/UserSettings.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

class SettingsTest : public ScreensTest {
 protected:
  void SetUp() override {
    // Comes before the base set-up because that builds the screens, and the tests compare against
    // English text such as "BEST SCORE".
    ASSERT_TRUE(engine::Locale::SetOverrideLanguage("English"));
    ScreensTest::SetUp();
  }
  void TearDown() override {
    engine::Locale::ClearOverrideLanguage();
    // The flag is static and one test turns it on; left set, it would carry over into later tests.
    CameraController::SetReducedShake(false);
    ScreensTest::TearDown();
    engine::PlayerPrefs::Close();
  }
};

TEST_F(SettingsTest, EachSettingIsStoredUnderItsKeyTheMomentItChanges) {
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::SETTINGS_POPUP);
  auto* settings = ScreenAs<SettingsPopup>(ScreenNames::SETTINGS_POPUP);

  auto* volumeRow = settings->GetVolumeSlider()->gameObject()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(volumeRow, nullptr);
  settings->OnSoundButtonClick();
  // The default passed to GetInt is the opposite of the expected value, here 0 against 1 and below
  // 1 against 0, so a key that was never written fails the check.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::SOUND_MUTED_KEY, 0), 1);
  EXPECT_LT(volumeRow->alpha(), 1.0f) << "muted, the volume slider is dimmed";
  EXPECT_TRUE(settings->GetVolumeSlider()->IsInteractable()) << "but still sets the level for later";
  settings->OnSoundButtonClick();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::SOUND_MUTED_KEY, 1), 0);
  EXPECT_FLOAT_EQ(volumeRow->alpha(), 1.0f);

  // Three steps down store 0.7, which is 0.1 a step counted from a full 1.0. The twenty further
  // steps are far more than the seven left, so they test the stop at 0.
  settings->OnVolumeStep(-3);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AudioManager::SOUND_VOLUME_KEY, 1.0f), 0.7f);
  for (int i = 0; i < 20; ++i) settings->OnVolumeStep(-1);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AudioManager::SOUND_VOLUME_KEY, 1.0f), 0.0f) << "stops at silence";

  settings->OnCameraShakeButtonClick();
  // Both sides are checked: the camera follows the new setting now, and the stored value keeps it
  // for later.
  EXPECT_TRUE(CameraController::IsReducedShake());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UserSettings::REDUCED_CAMERA_SHAKE_KEY, 0), 1);
}

TEST_F(SettingsTest, ALanguageChosenThereRetextsTheScreensAndWinsOverTheDesktopsNextTime) {
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::SETTINGS_POPUP);
  auto* menu = ScreenAs<Menu>(ScreenNames::MENU);
  EXPECT_EQ(menu->bestScoreLabel->text(), "BEST SCORE");
  // English is first in the list; one step back wraps to the last language.
  ScreenAs<SettingsPopup>(ScreenNames::SETTINGS_POPUP)->OnLanguageStep(-1);
  EXPECT_EQ(UserSettings::CurrentLanguageName(), "Vietnamese");
  // The expected text is looked up after the switch, so it is the current language's, upper-cased
  // by that language's rules. If the lookup fell back to English both sides would agree, which is
  // why the next check rules out the English label.
  EXPECT_EQ(menu->bestScoreLabel->text(),
            engine::ui::ToUpper(LocalizationManager::GetText("common.best-score"), "Vietnamese"));
  EXPECT_NE(menu->bestScoreLabel->text(), "BEST SCORE");
  EXPECT_TRUE(Visible(ScreenNames::SETTINGS_POPUP)) << "the popup stays open, in its new language";
  EXPECT_EQ(engine::PlayerPrefs::GetString(UserSettings::LANGUAGE_OVERRIDE_KEY, ""), "Vietnamese");

  // The next launch: the stored choice unless the command line names a language.
  engine::Locale::SetOverrideLanguage("German");
  // The argument says whether a language was named at launch: true leaves German in place, false
  // replaces it with the stored Vietnamese.
  UserSettings::ApplyStored(true);
  EXPECT_EQ(engine::Locale::GetSystemLanguage(), "German");
  UserSettings::ApplyStored(false);
  EXPECT_EQ(engine::Locale::GetSystemLanguage(), "Vietnamese");
  // A damaged value is ignored.
  engine::PlayerPrefs::SetString(UserSettings::LANGUAGE_OVERRIDE_KEY, "Klingon");
  // An unknown name reads back as an empty string, the same as no choice, and SetLanguage refuses
  // it with false.
  EXPECT_EQ(UserSettings::GetLanguageOverride(), "");
  EXPECT_FALSE(UserSettings::SetLanguage("Klingon"));
}

}  // namespace
}  // namespace tarvik::test
