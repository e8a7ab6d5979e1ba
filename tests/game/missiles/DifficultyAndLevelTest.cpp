/*
 * Pins down the difficulty table, the mapping from score to level, and the notifications a level
 * manager sends to its observers. The three work with different ranges: the table has rows 1 to
 * 25, a score can map to level 26, and SetLevel takes only 1 to 23. A change to one range
 * therefore needs a look at the other two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "missiles/GameDifficultyManager.h"
#include "missiles/LevelManager.h"

namespace tarvik {
namespace {

struct LevelRecorder : ILevelObserver {
  std::vector<int> levels;
  void OnLevelChange(int level) override { levels.push_back(level); }
};

TEST(GameDifficultyManagerTest, TableRowsAndBounds) {
  // 0 and 26 lie just outside the table on either side, and both give null instead of the nearest
  // row.
  EXPECT_EQ(GameDifficultyManager::GetDifficultyByLevel(0), nullptr);
  EXPECT_EQ(GameDifficultyManager::GetDifficultyByLevel(26), nullptr);

  const DifficultyData* first = GameDifficultyManager::GetDifficultyByLevel(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetMaximumMissileCount(), 1);
  EXPECT_FLOAT_EQ(first->GetMissileCreationDelay(), 1.0f);
  EXPECT_FALSE(first->IsMissileStrategyEnabled());

  const DifficultyData* four = GameDifficultyManager::GetDifficultyByLevel(4);
  EXPECT_EQ(four->GetMaximumMissileCount(), 4);
  EXPECT_FLOAT_EQ(four->GetMinMissileStrategyCreationDelay(), 45.0f);
  EXPECT_FLOAT_EQ(four->GetMaxMissileStrategyCreationDelay(), 120.0f);
  EXPECT_TRUE(four->IsMissileStrategyEnabled());

  const DifficultyData* last = GameDifficultyManager::GetDifficultyByLevel(25);
  EXPECT_EQ(last->GetMaximumMissileCount(), 12);
  EXPECT_FLOAT_EQ(last->GetMissileCreationDelay(), 0.0f);

  // Waves are enabled from level 4 on, and the maximum wave delay is the mandatory time wherever they are.
  for (int level = 1; level <= 25; ++level) {
    const DifficultyData* d = GameDifficultyManager::GetDifficultyByLevel(level);
    EXPECT_EQ(d->IsMissileStrategyEnabled(), level >= 4) << level;
    if (level >= 4) {
      EXPECT_FLOAT_EQ(d->GetMaxMissileStrategyCreationDelay(), GameDifficultyManager::MandatoryStrategyTime);
    }
    // The limit equals the level up to 12 and then stays there: level 11 allows 11 missiles, level
    // 25 allows 12.
    EXPECT_EQ(d->GetMaximumMissileCount(), level < 12 ? level : 12) << level;
  }
}

TEST(LevelManagerTest, LevelByScore) {
  struct Case {
    int score, level;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {7, 3}, {30, 7}, {621, 22},
               {622, 23}, {701, 23}, {702, 24}, {801, 24}, {802, 26}, {100000, 26}};
  for (const auto& c : cases) EXPECT_EQ(LevelManager::GetLevelByScore(c.score), c.level) << c.score;
}

TEST(LevelManagerTest, SetLevelAcceptsOneToTwentyThreeOnceEach) {
  LevelManager levels;
  EXPECT_EQ(LevelManager::GetInstance(), &levels);
  LevelRecorder rec;
  levels.AddLevelObserver(&rec);
  levels.AddLevelObserver(&rec);  // no duplicate
  levels.Init();
  levels.SetLevel(1);
  levels.SetLevel(0);
  levels.SetLevel(24);
  levels.SetLevel(23);
  // Init and SetLevel(1) together produce a single 1, which also shows that the observer added
  // twice is told once. The refused 0 and 24 leave no entry.
  EXPECT_EQ(rec.levels, (std::vector<int>{1, 23}));
  EXPECT_EQ(levels.GetCurrentLevel(), 23);
  levels.RemoveLevelObserver(&rec);
  levels.Restart();
  EXPECT_EQ(rec.levels.size(), 2u);
  EXPECT_EQ(levels.GetCurrentLevel(), 1);
}

TEST(LevelManagerTest, ScoreChangesNotifyTwiceOnLevelUpOnceAtTheTop) {
  LevelManager levels;
  LevelRecorder rec;
  levels.AddLevelObserver(&rec);
  levels.Init();
  rec.levels.clear();

  levels.OnScoreChange(0);
  levels.OnScoreChange(1);
  EXPECT_TRUE(rec.levels.empty());

  levels.OnScoreChange(30);  // thresholds 2 to 25 passed at once
  // Score 30 maps to level 7. Both notifications carry that final level, and the levels jumped
  // over are not reported.
  EXPECT_EQ(rec.levels, (std::vector<int>{7, 7}));
  rec.levels.clear();

  levels.OnScoreChange(31);  // same level: nothing
  EXPECT_TRUE(rec.levels.empty());

  levels.OnScoreChange(650);
  EXPECT_EQ(rec.levels, (std::vector<int>{23, 23}));
  rec.levels.clear();

  levels.OnScoreChange(750);  // 24 is refused: one more notification with 23
  levels.OnScoreChange(801);
  levels.OnScoreChange(900);
  // 750 and 801 map to level 24 and 900 to 26. Each is refused and each sends one notification, so
  // an observer cannot take a call as proof that the level changed.
  EXPECT_EQ(rec.levels, (std::vector<int>{23, 23, 23}));
  EXPECT_EQ(levels.GetCurrentLevel(), 23);
}

}  // namespace
}  // namespace tarvik
