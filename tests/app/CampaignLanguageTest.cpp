// A campaign mission in flight over the real game scene and screens, through a change of language
// made in the middle of it (the run's screen is not shown again then: its panel re-writes itself).
#include <gtest/gtest.h>

#include <string>

#include "LifecycleFixture.h"
#include "engine/platform/Locale.h"
#include "engine/text/NumberFormat.h"
#include "ui/InGame.h"
#include "ui/InGameCampaignContent.h"
#include "ui/MissionCompletedMessage.h"
#include "ui/ScreenGallery.h"
#include "ui/UIKit.h"
#include "ui/UserSettings.h"

namespace tarvik::test {
namespace {

// Builds the game scene and answers its start-up services with failures, Firebase first and then
// the social login, so that a mission can fly without either. The test then switches language
// mid-flight and reads the texts of the live panel and its message.
class CampaignLanguage : public Lifecycle {
 protected:
  void SetUp() override {
    Lifecycle::SetUp();
    ASSERT_TRUE(app::BuildGameSceneOrReport(scene(), game));
    Frame(kFrame);
    ASSERT_NE(firebaseObserver, nullptr);
    firebaseObserver->OnFirebaseInitializationComplete(false);
    ASSERT_EQ(loginObservers.size(), 1u);
    loginObservers.front()->OnSocialLoginUnavailable();
  }
  void TearDown() override {
    Lifecycle::TearDown();
    // The override is static state and would otherwise carry over into later tests.
    engine::Locale::ClearOverrideLanguage();
  }
  static InGameCampaignContent* Panel() {
    auto* screen = dynamic_cast<InGame*>(Com::Quenlow::UI::UIManager::GetScreenByName("InGame"));
    // Null when the screen is missing or of another type; the test asserts on that before using
    // the panel.
    return screen ? screen->GetCampaignContent() : nullptr;
  }
};

TEST_F(CampaignLanguage, TheMissionPanelAndItsMessageFollowALanguageChangeMidFlight) {
  ASSERT_TRUE(UserSettings::SetLanguage("English"));
  ASSERT_TRUE(ScreenGallery::Show(ScreenGallery::CAMPAIGN_IN_GAME));
  for (int i = 0; i < 6 * 60; ++i) Frame(kFrame);  // through the countdown, flying
  InGameCampaignContent* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetCurrentMission(), nullptr);
  const std::string english = panel->objectivesText->text();
  // Proves the panel was already showing its text, so the later checks see a rewrite and not a
  // first fill.
  ASSERT_NE(english.find("Objectives"), std::string::npos) << english;

  ASSERT_TRUE(UserSettings::SetLanguage("Arabic"));
  Frame(kFrame);
  const std::string arabic = panel->objectivesText->text();
  EXPECT_NE(arabic.find("الأهداف"), std::string::npos) << arabic;
  // The objective count must not keep its ASCII digits.
  EXPECT_EQ(arabic.find_first_of("0123456789"), std::string::npos) << "the count in the language's digits: " << arabic;

  MissionCompletedMessage* message = panel->GetMessage();
  ASSERT_NE(message, nullptr);
  // Shown while the language is still Arabic, so the Japanese text can only come from rewriting an
  // open message.
  message->ShowSuccess();
  ASSERT_TRUE(UserSettings::SetLanguage("Japanese"));
  Frame(kFrame);
  EXPECT_EQ(message->subtitle->text(), ui::UpperText("ingame.mission-completed"));
  // The comparison above would also hold if both sides had stayed in the old language; the literal
  // rules that out.
  EXPECT_NE(message->subtitle->text().find("達成"), std::string::npos) << message->subtitle->text();
}

}  // namespace
}  // namespace tarvik::test
