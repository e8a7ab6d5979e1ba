/*
 * Checks the order in which the device services start, by having every party write a word into one
 * shared list. The analytics tool, the hooks in DeviceServices::Steps and the observer passed to
 * Start all append to it, and the finished list is compared as a whole. The observer begins the
 * login from the cloud answer, so the login's result can only come after that entry.
 */
#include <gtest/gtest.h>

#include "support/ServicesFixture.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/platform/LocalProfileService.h"
#include "online/SocialLoginManager.h"
#include "online/SocialManager.h"
#include "persistence/PrefsManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/DeviceServices.h"
#include "services/FirebaseManager.h"
#include "services/NotificationManager.h"

namespace tarvik::test {
namespace {

// Writes an entry on Init and ignores the other events. The list must be set before Init runs,
// because the pointer starts as null.
struct RecordingTool : IAnalyticsTool {
  std::vector<std::string>* order = nullptr;
  void Init() override { order->push_back("analytics"); }
  void OnGameStart(GameModeType) override {}
  void OnGameEnd(GameModeType, int) override {}
  void OnRetry() override {}
  void OnShowLeaderboard() override {}
  void OnPowerUpPurchased(PowerUpType) override {}
  void OnOpenStore(const std::string&) override {}
  void OnGoalComplete(int, GoalType) override {}
};

// Plays the part of the game as observer of both the cloud service and the login. It signs up for
// login results before it calls LoginAsync, so that no answer can be missed.
struct Game : IFirebaseObserver, ISocialLoginObserver {
  std::vector<std::string>* order = nullptr;
  void OnFirebaseInitializationComplete(bool) override {
    order->push_back("cloud ready");
    SocialLoginManager::GetInstance()->RegisterObserver(this);
    SocialLoginManager::GetInstance()->LoginAsync();
  }
  void OnSocialLoginComplete() override { Done("login complete"); }
  void OnSocialLoginFail() override { Done("login failed"); }
  void OnSocialLoginUnavailable() override { Done("login unavailable"); }
  // All three outcomes end here, so a login leaves one entry whichever way it goes. Signing off
  // matters because this object lives on the test's stack and the manager would otherwise keep a
  // pointer to it.
  void Done(const char* what) {
    order->push_back(what);
    SocialLoginManager::GetInstance()->RemoveObserver(this);
  }
};

class StartupTest : public ServicesFixture {
 protected:
  // The tools are restored first, as the analytics manager was given pointers to an object local
  // to the test.
  void TearDown() override {
    AnalyticsManager::RestoreTools();
    ADManager::ResetForTests();
    InAppPurchaseManager::ResetInstance();
    FirebaseManager::ResetInstance();
    SocialManager::SetHandler(nullptr);
    SocialLoginManager::ResetInstance();
    ServicesFixture::TearDown();
  }
};

TEST_F(StartupTest, ServicesComeUpInTheGamesOrderAndTheLoginFollowsTheCloudAnswer) {
  std::vector<std::string> order;
  RecordingTool tool;
  tool.order = &order;
  // One tool fills all three places, which is why "analytics" is expected three times.
  AnalyticsManager::SetToolsForTests({&tool, &tool, &tool});
  DeviceServices::CreateSceneObjects(scene());
  DeviceServices::CreateSceneObjects(scene());  // a second call adds nothing
  ASSERT_NE(ADManager::GetInstance(), nullptr);

  Game game;
  game.order = &order;
  DeviceServices::Steps steps;
  steps.afterAnalytics = [&] { order.push_back("inventory, continue flag, pools"); };
  steps.onNotificationControllerInitComplete = [&] { order.push_back("notifications ready"); };
  steps.beforeFirstPlayDate = [&] {
    // This hook samples state in the middle of the start: the store must not have answered yet,
    // while the social platform must already be up. A wrong order changes the recorded words and
    // so fails the final comparison.
    order.push_back(InAppPurchaseManager::GetInstance()->IsInitialized() ? "store answered too early" : "camera");
    order.push_back(SocialManager::IsInitialized() ? "social platform ready" : "no social platform");
  };
  ASSERT_FALSE(PrefsManager::HasFirstPlayDate());
  DeviceServices::Start(&game, steps);
  EXPECT_TRUE(PrefsManager::HasFirstPlayDate());
  EXPECT_TRUE(NotificationManager::GetInstance()->IsInitialized());
  Frame();
  Frame();
  // No profile yet: the first sign-in asks through the dialog.
  if (engine::platform::LocalProfileService::IsDialogShowing()) engine::platform::LocalProfileService::PressSignIn();
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"analytics", "analytics", "analytics", "inventory, continue flag, pools",
                                             "notifications ready", "camera", "social platform ready", "cloud ready",
                                             "login complete"}));
  // The store was still uninitialised in the hook above, so its answer arrived later, by the end
  // of the frames run here.
  EXPECT_TRUE(InAppPurchaseManager::GetInstance()->IsInitialized());
}

}  // namespace
}  // namespace tarvik::test
