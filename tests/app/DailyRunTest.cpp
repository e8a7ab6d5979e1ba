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

}  // namespace
}  // namespace tarvik::test
