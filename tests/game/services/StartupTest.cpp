/*
 * GameManager's own start-up runs here on the default services, and the full order of its calls is
 * compared with a fixed list. RecordingTool and the wrappers put around the LifecycleServices
 * steps write into one shared vector, and each wrapper then forwards to the real step. All of this
 * is installed before the GameManager component is added, since the frames after that carry the
 * start-up through. TearDown puts the replaced static state back.
 */
#include <gtest/gtest.h>

#include "support/ServicesFixture.h"
#include <utility>

#include "core/GameManager.h"
#include "core/LifecycleServices.h"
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

// Only Init writes an entry, so later analytics events cannot disturb the recorded order. The
// order pointer must be set before the tool is handed over.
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

class StartupTest : public ServicesFixture {
 protected:
  // The installed tools and wrapped steps point at locals of the test body, so they must not
  // outlive the test.
  void TearDown() override {
    AnalyticsManager::RestoreTools();
    ADManager::ResetForTests();
    InAppPurchaseManager::ResetInstance();
    FirebaseManager::ResetInstance();
    SocialManager::SetHandler(nullptr);
    SocialLoginManager::ResetInstance();
    LifecycleServices::Reset();
    ServicesFixture::TearDown();
  }
};

// The start-up the game really runs: the game manager's, on the real services, each step
// recorded as it passes to the real one.
TEST_F(StartupTest, ServicesComeUpInTheGamesOrderAndTheLoginFollowsTheCloudAnswer) {
  std::vector<std::string> order;
  RecordingTool tool;
  tool.order = &order;
  // The same tool fills three places, hence three "analytics" entries in the expected order.
  AnalyticsManager::SetToolsForTests({&tool, &tool, &tool});
  DeviceServices::CreateSceneObjects(scene());
  DeviceServices::CreateSceneObjects(scene());  // a second call adds nothing
  ASSERT_NE(ADManager::GetInstance(), nullptr);

  LifecycleServices s = LifecycleServices::Defaults();
  // The step is copied into inner before it is overwritten; a reference would make the wrapper
  // call itself. The name is noted before forwarding, so a step started from within another is
  // listed after it.
  auto note = [&order](auto& step, const char* name) {
    step = [inner = step, name, &order](auto&&... args) {
      order.push_back(name);
      return inner(std::forward<decltype(args)>(args)...);
    };
  };
  note(s.purchasesInit, "store");
  note(s.notificationsInit, "notifications");
  note(s.notificationsRemoveAll, "notifications ready: reminders removed");
  note(s.socialInit, "social platform");
  note(s.firebaseInit, "cloud");
  note(s.socialLoginQuietlyAsync, "quiet login");
  LifecycleServices::Set(s);

  // Checked beforehand so that the date found after the first frame must come from this start-up.
  ASSERT_FALSE(PrefsManager::HasFirstPlayDate());
  GameManager* game = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
  Frame();
  EXPECT_TRUE(PrefsManager::HasFirstPlayDate());
  EXPECT_TRUE(NotificationManager::GetInstance()->IsInitialized());
  EXPECT_TRUE(game->IsLoading());
  // The login may take a few frames to answer; the bound keeps a start-up that never finishes from
  // hanging the test.
  for (int i = 0; i < 4 && game->IsLoading(); ++i) Frame();
  EXPECT_FALSE(game->IsLoading()) << "the start-up login answered without asking the player";
  EXPECT_FALSE(engine::platform::LocalProfileService::IsDialogShowing());
  // Comparing the whole list also catches a step that runs twice or not at all.
  EXPECT_EQ(order, (std::vector<std::string>{"analytics", "analytics", "analytics", "store", "notifications",
                                             "notifications ready: reminders removed", "social platform", "cloud",
                                             "quiet login"}));
  EXPECT_TRUE(InAppPurchaseManager::GetInstance()->IsInitialized());
  EXPECT_TRUE(SocialManager::IsInitialized());
}

}  // namespace
}  // namespace tarvik::test
