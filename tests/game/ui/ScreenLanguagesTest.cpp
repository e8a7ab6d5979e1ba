/*
 * Runs the game's screens through its languages and checks what a player would see. One fixture
 * fixes the language before the screens are set up, then shows each screen in turn, renders it
 * offscreen and compares the drawn size of each visible text with its box. The other fixture
 * changes the language while a screen is showing and compares the centres and edges of canvas
 * rectangles, which should swap sides in Arabic. Both let animations run before they measure, and
 * both clear the language override at the end, because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Locale.h"
#include "engine/Transform.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "items/InGameCurrency.h"
#include "ui/InGame.h"
#include "ui/ScreenGallery.h"
#include "ui/ScreenNames.h"
#include "ui/UserSettings.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;
using Com::Quenlow::UI::UIManager;

class ScreenLanguagesTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The language comes before the base set-up, so that set-up already runs under it. A name that
    // Locale refuses stops here, and gtest then skips the test body.
    ASSERT_TRUE(engine::Locale::SetOverrideLanguage(GetParam()));
    socialSupported = true;
    videoReady = true;
    ScreensTest::SetUp();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    // Cleared after the base tear-down, so the screens still go down under the test's own
    // language.
    engine::Locale::ClearOverrideLanguage();
  }
};

// Pictures go to "screens" under TARVIK_TEST_BINARY_DIR, or to the system's temporary directory
// when the variable is not set. Creating a directory that already exists does nothing; a real
// failure throws and fails the test.
fs::path Shot(const std::string& name) {
  const char* bin = std::getenv("TARVIK_TEST_BINARY_DIR");
  fs::path dir = bin ? fs::path(bin) / "screens" : fs::temp_directory_path() / "tarvik-screens";
  fs::create_directories(dir);
  return dir / name;
}

// Every word of every screen in every language: drawn in its language, at a size that fits its box
// (best fit never runs out of room), and no key shown in place of a text.
TEST_P(ScreenLanguagesTest, EveryTextOfEveryScreenFitsItsBox) {
  int count = 0;
  const char* const* names = TarvikScreens::Names(&count);
  engine::render::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.ok());
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i];
    SCOPED_TRACE(name);
    ASSERT_TRUE(ScreenGallery::Show(name));
    // The run's controls stay inactive until its countdown ends, and inactive texts are skipped
    // below, so this screen needs the longer wait.
    Advance(name == ScreenNames::IN_GAME ? 5.0 : 1.2);
    renderer.Render();
    std::vector<engine::ui::Text*> texts;
    // This collects from the whole canvas, not from the named screen alone: a screen left showing
    // would have its texts checked under the wrong name. Hence the Hide at the end of each pass.
    UIManager::GetMainCanvas()->gameObject()->GetComponentsInChildren<engine::ui::Text>(texts);
    int checked = 0;
    for (engine::ui::Text* t : texts) {
      if (!t->isActiveAndEnabled() || t->text().empty()) continue;
      ++checked;
      // The search matches anywhere in the text, so a translated sentence that ends in "settings."
      // would fail here too.
      EXPECT_EQ(t->text().find("settings."), std::string::npos) << "a key instead of a text";
      EXPECT_EQ(t->text().find("game-mode."), std::string::npos) << "a key instead of a text";
      const engine::Vector2 box = t->rectTransform()->size();
      const engine::Vector2 drawn = t->renderedSize();
      // One unit of slack: a box 200 wide accepts a text drawn up to 201 wide.
      EXPECT_LE(drawn.x, box.x + 1.0f) << t->gameObject()->name() << " \"" << t->text() << "\" is wider than its box";
      EXPECT_LE(drawn.y, box.y + 1.0f) << t->gameObject()->name() << " \"" << t->text() << "\" is taller than its box";
    }
    // Without this, a screen that shows no text at all would pass.
    EXPECT_GT(checked, 0);
    if (name == ScreenNames::MENU || name == ScreenNames::GAME_OVER || name == ScreenNames::SETTINGS_POPUP) {
      // The language is part of the file name, so the languages do not overwrite each other's
      // pictures.
      EXPECT_TRUE(renderer.SavePng(Shot(name + "-" + GetParam() + ".png").string()));
    }
    Com::Quenlow::UI::UIScreen* screen = Screen(name);
    if (screen->IsVisible()) UIManager::Hide(name);
  }
}

// Right to left, the corners' buttons, the counters and the mode buttons' icons trade sides and
// the back arrow points the other way; a live change of language moves them on screen and back.
class MirroredScreensTest : public ScreensTest {
 protected:
  void TearDown() override {
    ScreensTest::TearDown();
    engine::Locale::ClearOverrideLanguage();
  }
  static engine::Transform* At(const std::string& screen, const std::string& path) {
    engine::Transform* t = Screen(screen)->transform()->Find("SafeArea");
    if (!t) t = Screen(screen)->transform();  // a popup
    // Walks one child name per step. For "Content/Title" the first slash is at 7, so it finds
    // "Content" and moves to 8; no slash follows, so the end is 13, it finds "Title", and 14 ends
    // the loop. A missing child gives null and stops the walk.
    for (size_t at = 0; t && at <= path.size();) {
      const size_t slash = std::min(path.find('/', at), path.size());
      t = t->Find(path.substr(at, slash - at));
      at = slash + 1;
    }
    return t;
  }
  // -1 left of the centre line of `within` (the screen when empty), +1 right of it; 0 when missing.
  static int Side(const std::string& screen, const std::string& path, const std::string& within = "") {
    engine::Transform* t = At(screen, path);
    engine::Transform* w = within.empty() ? Screen(screen)->transform() : At(screen, within);
    if (!t || !w) return 0;
    const engine::ui::Rect whole = w->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
    const engine::ui::Rect r = t->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
    // Centres are compared, not edges: in a whole from 0 to 540, a button at x 20 and 100 wide has
    // its centre at 70, left of 270, so -1. A centre exactly on the line counts as right.
    return r.x + r.width / 2 < whole.x + whole.width / 2 ? -1 : 1;
  }
};

TEST_F(MirroredScreensTest, RightToLeftMirrorsTheCornersAndTheIconsAndALanguageChangeFollows) {
  struct Case {
    const char* screen;
    const char* path;
    // The side expected in English; Arabic expects the negated value. The 0 that Side gives for a
    // missing path matches neither, so a renamed object fails.
    int leftToRightSide;
    // Parts of a box are measured against that box, since the box as a whole may lie on one side
    // of the screen.
    const char* within = "";  // the screen
  };
  const Case cases[] = {
      {ScreenNames::MENU, "SettingsButton", -1},
      {ScreenNames::MENU, "GameModeButton", -1},
      {ScreenNames::MENU, "CurrencyDisplay/SoftCurrency", 1},
      {ScreenNames::GAME_MODE_SELECTION, "BackButton", -1},
      {ScreenNames::GAME_MODE_SELECTION, "SurvivalButton/Icon", -1},
      {ScreenNames::GAME_MODE_SELECTION, "CampaignButton/Icon", -1},
      {ScreenNames::END_GAME, "BackButton", -1},
      {ScreenNames::END_GAME, "MenuButton", 1},
      {ScreenNames::GAME_OVER, "MenuButton", -1},
      {ScreenNames::GAME_OVER, "CurrencyDisplay/SoftCurrency", 1},
      {ScreenNames::GAME_OVER, "CurrencyDisplay/HardCurrency/Icon", -1, "CurrencyDisplay/HardCurrency"},
      {ScreenNames::GAME_OVER, "CurrencyDisplay/HardCurrency/Amount", 1, "CurrencyDisplay/HardCurrency"},
      {ScreenNames::STORE_POPUP, "Content/Title", -1},
      {ScreenNames::STORE_POPUP, "Content/CurrencyDisplay/SoftCurrency", 1},
      {ScreenNames::STORE_POPUP, "Content/CurrencyDisplay/SoftCurrency/Icon", -1, "Content/CurrencyDisplay/SoftCurrency"},
      {ScreenNames::STORE_POPUP, "Content/CloseButton", 1},
      {ScreenNames::SETTINGS_POPUP, "Content/SoundLabel", -1},
      {ScreenNames::SETTINGS_POPUP, "Content/SoundButton", 1},
      {ScreenNames::SETTINGS_POPUP, "Content/CameraShakeButton", 1},
      {ScreenNames::SETTINGS_POPUP, "Content/CloseButton", 1},
      {ScreenNames::IN_GAME, "UIContainer/PauseButton", 1},
      {ScreenNames::IN_GAME, "UIContainer/PowerUpButtons", -1},
      {ScreenNames::IN_GAME, "UIContainer/SurvivalContent/ScoreBox/TokenScoreIcon", -1,
       "UIContainer/SurvivalContent/ScoreBox"},
      {ScreenNames::IN_GAME, "Currencies", -1},
      {ScreenNames::IN_GAME, "Currencies/SoftCurrency/Icon", -1, "Currencies/SoftCurrency"},
      {ScreenNames::IN_GAME, "Currencies/HardCurrency/Amount", 1, "Currencies/HardCurrency"},
      {ScreenNames::IN_GAME, "UIContainer/CampaignContent/MissionPanel/Star", -1, "UIContainer/CampaignContent/MissionPanel"},
      {ScreenNames::PAUSE, "Content/MenuButton", -1},
      {ScreenNames::PAUSE, "Content/SettingsButton", 1},
      {ScreenNames::RATE_POPUP, "Content/CloseButton", 1},
      {ScreenNames::EXIT_POPUP, "Content/CloseButton", 1},
      {ScreenNames::CONTINUE_POPUP, "Content/CloseButton", 1},
      {ScreenNames::CONTINUE_POPUP, "Content/HardCurrencyButton/Icon", -1, "Content/HardCurrencyButton"},
      {ScreenNames::EXIT_POPUP, "Content/PlayButton", 1},
      {ScreenNames::CONVERT_CURRENCY_POPUP, "Content/HardCurrency", -1},
      {ScreenNames::MISSION_SELECTION, "StarIcon", -1},
      {ScreenNames::WORLD_SELECTION, "CloseButton", -1},
      {ScreenNames::WORLD_SELECTION, "NextWorldButton", 1},
  };
  // A case is checked only if its screen is also in this list; one added above for another screen
  // would be skipped silently.
  for (const char* screen :
       {ScreenNames::MENU, ScreenNames::GAME_MODE_SELECTION, ScreenNames::END_GAME, ScreenNames::GAME_OVER,
        ScreenNames::STORE_POPUP, ScreenNames::SETTINGS_POPUP, ScreenNames::IN_GAME, ScreenNames::PAUSE,
        ScreenNames::RATE_POPUP, ScreenNames::EXIT_POPUP, ScreenNames::CONTINUE_POPUP,
        ScreenNames::CONVERT_CURRENCY_POPUP, ScreenNames::MISSION_SELECTION, ScreenNames::WORLD_SELECTION}) {
    UIManager::Show(screen);
    // The screen stays up through all three, so the second English pass proves that mirroring is
    // undone.
    for (const char* language : {"English", "Arabic", "English"}) {
      ASSERT_TRUE(UserSettings::SetLanguage(language));
      Advance(1.0);  // the counters slide in
      const int sign = std::string(language) == "Arabic" ? -1 : 1;
      for (const Case& c : cases) {
        if (std::string(c.screen) != screen) continue;
        EXPECT_EQ(Side(screen, c.path, c.within), c.leftToRightSide * sign) << c.path << " in " << language;
      }
      const std::string arrowButton = std::string(screen) == ScreenNames::GAME_MODE_SELECTION ? "BackButton"
                                      : std::string(screen) == ScreenNames::GAME_OVER       ? "MenuButton"
                                      : std::string(screen) == ScreenNames::PAUSE           ? "Content/MenuButton"
                                      : std::string(screen) == ScreenNames::WORLD_SELECTION ? "CloseButton"
                                                                                            : "";
      if (!arrowButton.empty()) {
        engine::Transform* arrow = At(screen, arrowButton + "/Icon");
        ASSERT_NE(arrow, nullptr);
        // The arrow is mirrored by a negative x scale: 1 in English, -1 in Arabic.
        EXPECT_EQ(arrow->localScale().x, float(sign)) << "the arrow points out of the screen in " << language;
      }
    }
    UIManager::Hide(screen);
  }
}

// The in-flight wallet slides in from the edge it sits at: the right one right to left, and a
// change of language in the middle of its slide puts it straight where it now belongs.
TEST_F(MirroredScreensTest, TheInFlightWalletSlidesInFromItsOwnEdge) {
  UIManager::Show(ScreenNames::IN_GAME);
  auto* run = dynamic_cast<InGame*>(Screen(ScreenNames::IN_GAME));
  ASSERT_NE(run, nullptr);
  const engine::ui::Rect screen = run->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
  // Read anew at each call, because the panel moves between the checks.
  auto wallet = [&] { return At(ScreenNames::IN_GAME, "Currencies")->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect(); };
  for (const char* language : {"English", "Arabic"}) {
    SCOPED_TRACE(language);
    // The first pass ends in Arabic, so in the second this sets the language already in use and
    // must still return true.
    ASSERT_TRUE(UserSettings::SetLanguage(language));
    const bool rightToLeft = std::string(language) == "Arabic";
    InGameCurrency* panel = run->GetCurrencies();
    ASSERT_NE(panel, nullptr);
    // Hiding at once puts the panel back at the start of its slide, whatever the previous pass
    // left.
    panel->InstantHide();
    panel->Show();
    Advance(0.1);  // part of the way in: past the panel's own edge of the screen
    engine::ui::Rect r = wallet();
    if (rightToLeft) {
      EXPECT_GT(r.x + r.width, screen.x + screen.width + 1.0f);
    } else {
      EXPECT_LT(r.x, screen.x - 1.0f);
    }
    Advance(1.0);  // in place, against that edge
    r = wallet();
    // The gap between the panel and its edge: on a screen from 0 to 540, a panel at 420 and 120
    // wide leaves 540 - 540 = 0 in Arabic.
    EXPECT_NEAR(rightToLeft ? screen.x + screen.width - (r.x + r.width) : r.x - screen.x, 0.0f, 1.0f);
    // Mid-slide, the other language: the panel stands at the other edge at once, its boxes up.
    panel->InstantHide();
    panel->Show();
    Advance(0.1);
    ASSERT_TRUE(UserSettings::SetLanguage(rightToLeft ? "English" : "Arabic"));
    // A single frame leaves no time to finish a slide, so a panel still on its way would miss the
    // edge below.
    Frame();
    r = wallet();
    // The two sides are swapped against the check above, as the language has just changed to the
    // other one.
    EXPECT_NEAR(rightToLeft ? r.x - screen.x : screen.x + screen.width - (r.x + r.width), 0.0f, 1.0f);
    EXPECT_TRUE(panel->softCurrencyContainer->activeSelf());
  }
}

// With no name generator, gtest numbers the tests in this order, so Arabic runs as /7; inserting a
// language shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenLanguagesTest,
                         ::testing::Values("English", "Portuguese", "Spanish", "French", "German", "Italian", "Russian",
                                           "Arabic", "Japanese", "Korean", "Chinese", "Thai", "Vietnamese"));

}  // namespace
}  // namespace tarvik::test
