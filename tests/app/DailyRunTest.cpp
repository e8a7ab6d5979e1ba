// The daily challenge in the real game scene: the day's stream makes every attempt of a day meet
// the same sky whatever the session or what came before, the next day another; a run belongs to
// the day it started; the day's best is kept per day.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/RunSeed.h"
#include "engine/platform/LocalClock.h"
#include "items/ItemManager.h"
#include "items/TokenItemHandler.h"
#include "missiles/BaseMissile.h"
#include "modes/DailyChallenge.h"
#include "ui/ScreenServices.h"
#if __has_include("core/RunRecorder.h")
#include "online/RunSubmissions.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"
#include "server/tests/TestSupport.h"
#include "support/NetworkFrames.h"
#include "support/game/TestServiceSettings.h"
#endif
#include "LifecycleFixture.h"

namespace tarvik::test {
namespace {

using engine::LocalClock;

constexpr int64_t kSecond = LocalClock::kTicksPerSecond;
// 2026-12-31 00:00:00 UTC.
constexpr int64_t kDec31 = LocalClock::kUnixEpochTicks + 1798675200LL * kSecond;

class DailyRun : public Lifecycle {
 protected:
  // The first sky of a run: where its first missiles and tokens are, a few seconds in (the aircraft
  // shielded and flying straight, so the sky alone decides).
  void Play() {
    Game().PlayGame();
    Run(4.0);
    ASSERT_TRUE(Game().IsPlaying());
  }
  std::string FlyAndDescribe() {
    Play();
    UntilMissilesFly(1);
    for (int i = 0; i < 120; ++i) {
      game.player->EnableShield();
      Run(kFrame);
    }
    game.player->DisableShield();
    std::string sky;
    auto at = [](engine::Vector2 p) {
      return "(" + std::to_string(std::lround(p.x * 100)) + "," + std::to_string(std::lround(p.y * 100)) + ")";
    };
    for (const BaseMissile* m : game.missiles.manager->GetMissiles()) sky += "m" + at(m->transform()->position());
    if (TokenItemHandler* tokens = ItemManager::GetInstance()->GetTokenItemHandler()) {
      for (const auto& item : tokens->GetItems()) {
        if (const GameItem* t = item.Get()) sky += "t" + at(t->transform()->position());
      }
    }
    Crash();
    return sky;
  }
};

TEST_F(DailyRun, EveryAttemptOfADayMeetsTheSameSkyAndTheNextDayAnother) {
  LocalClock::SetUtcOverride(kDec31 + 9 * 3600 * kSecond);
  StartUp(true);
  Game().SelectDailyGameMode();
  RunSeed::SetBaseSeed(11);  // one player's session
  const std::string first = FlyAndDescribe();
  ASSERT_NE(first.find('m'), std::string::npos) << first;
  ASSERT_NE(first.find('t'), std::string::npos) << first;

  // Another player's session on the same day: another seed, and a survival run flown before.
  RunSeed::SetBaseSeed(4242);
  Game().SelectSurvivalGameMode();
  const std::string survival = FlyAndDescribe();
  Game().SelectDailyGameMode();
  LocalClock::SetUtcOverride(kDec31 + (23 * 3600 + 59 * 60) * kSecond);
  EXPECT_EQ(FlyAndDescribe(), first);
  EXPECT_NE(survival, first);

  // The next day's sky is another.
  LocalClock::SetUtcOverride(kDec31 + (24 * 3600 + 5) * kSecond);
  EXPECT_NE(FlyAndDescribe(), first);
}

TEST_F(DailyRun, ARunAcrossMidnightBelongsToTheDayItStartedAndTheBestIsKeptPerDay) {
  LocalClock::SetUtcOverride(kDec31 + (23 * 3600 + 59 * 60 + 50) * kSecond);
  StartUp(true);
  Game().SelectDailyGameMode();
  Play();
  LocalClock::SetUtcOverride(kDec31 + (24 * 3600 + 30) * kSecond);  // midnight passes mid-run
  ScoreManager::AddTokenScore(40);
  Crash();
  ASSERT_FALSE(gameOver->shown.empty());
  EXPECT_EQ(DailyChallenge::GetRunDay(), 20261231u);
  EXPECT_EQ(DailyChallenge::GetLocalBest(20261231), gameOver->shown.back().first);
  EXPECT_GE(gameOver->shown.back().first, 40);
  EXPECT_EQ(DailyChallenge::GetLocalBest(20270101), 0);

  // The next run is the new day's: its best starts from its own score; the old day's stays.
  const int best = gameOver->shown.back().first;
  Play();
  Crash();
  EXPECT_EQ(DailyChallenge::GetRunDay(), 20270101u);
  EXPECT_EQ(DailyChallenge::GetLocalBest(20261231), best);
  EXPECT_EQ(gameOver->shown.back().second, gameOver->shown.back().first);
  EXPECT_EQ(DailyChallenge::GetLocalBest(20270101), gameOver->shown.back().first);
}

// The daily board compares like with like: the stock's power-ups stay closed in a daily run (a
// survival run uses them as ever).
TEST_F(DailyRun, ADailyRunFliesWithoutTheStocksPowerUps) {
  StartUp(true);
  const auto& apply = ScreenServices::Get().applyPowerUp;
  ASSERT_TRUE(apply);
  Game().SelectDailyGameMode();
  Play();
  EXPECT_FALSE(apply(PowerUpType::SHIELD));
  Crash();
  Game().SelectSurvivalGameMode();
  Play();
  EXPECT_TRUE(apply(PowerUpType::SHIELD));
}

#if __has_include("core/RunRecorder.h")
struct SignedIn : ISocialIntegrationHandler {
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GameCenter; }
  void Init() override {}
  bool IsInitialized() override { return true; }
  void Login(ISocialLoginHandler* h) override { h->OnSocialLoginComplete(); }
  bool IsLoggedIn() override { return true; }
  std::string GetPlayerId() override { return "G:9"; }
  std::string GetPlayerName() override { return "Bo"; }
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override { return nullptr; }
};

// The end of a logged-in player's daily run sends its record to the service, which keeps it
// pending on that day's board, with the run's own score.
TEST_F(DailyRun, ALoggedInPlayersDailyRunReachesTheServicePending) {
  server::test::TestService service;
  service.Clock().Set((1798675200LL + 9 * 3600) * 1'000'000);
  LocalClock::SetUtcOverride(kDec31 + 9 * 3600 * kSecond);
  ASSERT_EQ(WebAPIManager::Configure(TestServiceSettings(service.Port())), "");
  SocialManager::SetHandler(std::make_unique<SignedIn>());
  StartUp(true);
  Game().SelectDailyGameMode();
  Play();
  ScoreManager::AddTokenScore(30);
  Crash();
  ASSERT_FALSE(loginObservers.empty());
  loginObservers.back()->OnSocialLoginComplete();  // the end of run's login answers
  ASSERT_TRUE(RunFramesUntil(scene(), [] { return RunSubmissions::LatestOn(GameModeType::DAILY, 20261231).has_value(); }, 5).reached);
  const auto sent = RunSubmissions::LatestOn(GameModeType::DAILY, 20261231);
  EXPECT_EQ(sent->status, "pending");
  EXPECT_EQ(sent->score, gameOver->shown.back().first);
  auto client = service.Connect();
  const auto run = client->Request("GET", "/runs/" + std::to_string(sent->runId));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Json().value("dailyDay", 0), 20261231);
  EXPECT_EQ(run->Json().value("gameModeId", 0), 3);
  // Nothing went to the classic hash board for the daily run.
  const auto classic = client->Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(classic);
  EXPECT_TRUE(classic->Json()["leaderboardItems"].empty());
}
#endif

}  // namespace
}  // namespace tarvik::test
