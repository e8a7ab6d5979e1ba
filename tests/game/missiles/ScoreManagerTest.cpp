/*
 * Checks the running score, the stored highscore, the last score sent to the leaderboard and the
 * level that follows from the score. ScoreManager is reached through static calls, so it outlives
 * the local observers and senders given to it. Each test therefore takes its own out again before
 * they go out of scope. The order of calls matters as much as the numbers: storing comes before
 * telling, and the total is told before its part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missiles/LevelManager.h"
#include "missiles/ScoreManager.h"
#include "persistence/PrefsManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

// Records every call in order, from all three observer kinds.
struct ScoreLog : IScoreObserver, ITokenScoreObserver, IMissileScoreObserver {
  // One list for all three kinds, so the order between them can be compared as well as the values.
  std::vector<std::string> calls;
  void OnScoreChange(int s) override { calls.push_back("score " + std::to_string(s)); }
  void OnTokenScoreChange(int s) override { calls.push_back("token " + std::to_string(s)); }
  void OnMissileScoreChange(int s) override { calls.push_back("missile " + std::to_string(s)); }
};

// Reads the stored highscore at the moment it is told of a score change.
struct HighscoreProbe : IScoreObserver {
  std::vector<int> seen;
  void OnScoreChange(int) override { seen.push_back(PrefsManager::GetHighscore()); }
};

class ScoreManagerTest : public test::TestWorld {};

TEST_F(ScoreManagerTest, AdditionsNotifyInOrderAndIgnoreNonPositive) {
  ScoreLog obs;
  ScoreManager::AddScoreObserver(&obs);
  ScoreManager::AddScoreObserver(&obs);  // a second add is ignored
  ScoreManager::AddTokenScoreObserver(&obs);
  ScoreManager::AddTokenScoreObserver(&obs);
  ScoreManager::AddMissileScoreObserver(&obs);

  ScoreManager::AddTokenScore(0);
  ScoreManager::AddTokenScore(-3);
  ScoreManager::AddMissileScore(0);
  EXPECT_TRUE(obs.calls.empty());

  ScoreManager::AddTokenScore(5);
  ScoreManager::AddMissileScore(ScoreManager::MISSLE_COLLISION_SCORE);
  // Each addition tells the total first, then its own part. The missile point makes the total 6
  // but the missile score 1. Had the second adds counted, each line but the last would appear
  // twice.
  EXPECT_EQ(obs.calls, (std::vector<std::string>{"score 5", "token 5", "score 6", "missile 1"}));
  EXPECT_EQ(ScoreManager::GetScore(), 6);

  ScoreManager::RemoveScoreObserver(&obs);
  ScoreManager::RemoveTokenScoreObserver(&obs);
  ScoreManager::RemoveMissileScoreObserver(&obs);
  obs.calls.clear();
  ScoreManager::AddTokenScore(1);
  EXPECT_TRUE(obs.calls.empty());
}

TEST_F(ScoreManagerTest, HighscoreIsStoredDuringTheRunBeforeObserversHear) {
  PrefsManager::SaveHighscore(10);
  HighscoreProbe probe;
  ScoreManager::AddScoreObserver(&probe);
  ScoreManager::AddTokenScore(8);
  EXPECT_EQ(PrefsManager::GetHighscore(), 10);  // not beaten
  ScoreManager::AddTokenScore(4);
  // 8 does not beat 10, so the first call still finds 10. 8 + 4 = 12 does, and the observer
  // already finds 12 stored; saving after telling would give 10 again.
  EXPECT_EQ(probe.seen, (std::vector<int>{10, 12}));
  EXPECT_EQ(ScoreManager::GetHighscore(), 12);
  ScoreManager::RemoveScoreObserver(&probe);
}

TEST_F(ScoreManagerTest, ResetKeepsTheFinishedRunAsLastScore) {
  std::vector<int> sent;
  std::vector<GameModeType> modes;
  ScoreManager::SetLeaderboardSender([&](int s, GameModeType mode) {
    sent.push_back(s);
    modes.push_back(mode);
  });
  ScoreLog obs;
  ScoreManager::AddScoreObserver(&obs);
  ScoreManager::AddTokenScoreObserver(&obs);
  ScoreManager::AddMissileScoreObserver(&obs);

  ScoreManager::AddTokenScore(7);
  // Drops the entries of the addition, so the comparison below sees the calls made by Reset alone.
  obs.calls.clear();
  ScoreManager::Reset();
  EXPECT_EQ(ScoreManager::GetScore(), 0);
  EXPECT_EQ(ScoreManager::GetLastScore(), 7);
  EXPECT_EQ(obs.calls, (std::vector<std::string>{"score 0", "token 0", "missile 0"}));
  ScoreManager::SendToLeaderboard(GameModeType::SURVIVAL);
  // The finished run's 7 is sent, not the current score, which is already 0.
  EXPECT_EQ(sent, (std::vector<int>{7}));
  EXPECT_EQ(modes, (std::vector<GameModeType>{GameModeType::SURVIVAL}));

  // The next run scores nothing: it must not submit the previous run's 7 as its own.
  ScoreManager::Reset();
  EXPECT_EQ(ScoreManager::GetLastScore(), 0);
  ScoreManager::SendToLeaderboard(GameModeType::SURVIVAL);
  // A last score of 0 is not sent at all, so the list keeps its single entry.
  EXPECT_EQ(sent.size(), 1u);
  // The sender holds references to the local vectors and must not outlive them.
  ScoreManager::SetLeaderboardSender(nullptr);
  ScoreManager::RemoveScoreObserver(&obs);
  ScoreManager::RemoveTokenScoreObserver(&obs);
  ScoreManager::RemoveMissileScoreObserver(&obs);
}

TEST_F(ScoreManagerTest, ScoreDrivesTheLevel) {
  LevelManager levels;
  levels.Init();
  ScoreManager::AddScoreObserver(&levels);
  ScoreManager::AddTokenScore(30);
  EXPECT_EQ(levels.GetCurrentLevel(), 7);
  // The level manager is a local object, so it leaves the static list before it is destroyed.
  ScoreManager::RemoveScoreObserver(&levels);
}

// Observer lists are walked by index, re-reading their length: one that joins while a change is
// told hears that same change.
TEST_F(ScoreManagerTest, ObserversJoiningDuringANotificationHearItAtOnce) {
  struct Late : IScoreObserver, ILevelObserver {
    std::vector<int> scores, levels;
    void OnScoreChange(int s) override { scores.push_back(s); }
    void OnLevelChange(int l) override { levels.push_back(l); }
  };
  struct Opener : IScoreObserver, ILevelObserver {
    Late* late = nullptr;
    LevelManager* levelManager = nullptr;
    // Joins from inside the notification, on every call. Repeated adds must be ignored, as the
    // level counts below show.
    void OnScoreChange(int) override { ScoreManager::AddScoreObserver(late); }
    void OnLevelChange(int) override { levelManager->AddLevelObserver(late); }
  };
  LevelManager levels;
  levels.Init();
  Late late;
  Opener opener;
  opener.late = &late;
  opener.levelManager = &levels;
  ScoreManager::AddScoreObserver(&opener);
  ScoreManager::AddScoreObserver(&levels);
  levels.AddLevelObserver(&opener);

  ScoreManager::AddTokenScore(2);  // level 1 -> 2: the level observers are told twice
  // The list held the opener and the level manager. The late observer is appended behind them
  // during the walk and is reached before it ends.
  EXPECT_EQ(late.scores, (std::vector<int>{2}));
  // It joins in the first telling and hears both. If the opener's second add counted, there would
  // be three entries.
  EXPECT_EQ(late.levels, (std::vector<int>{2, 2}));

  ScoreManager::RemoveScoreObserver(&opener);
  ScoreManager::RemoveScoreObserver(&levels);
  // The opener put this one into the static list, so it has to be removed too. The level list goes
  // away with its local manager.
  ScoreManager::RemoveScoreObserver(&late);
}

}  // namespace
}  // namespace tarvik
