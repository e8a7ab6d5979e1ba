// The goal table, selection across runs and restarts, and paying each reward exactly once.
#include <gtest/gtest.h>

#include "goals/FlyAwayGoal.h"
#include "game/goals/GoalsFixture.h"
#include "persistence/FlyAwayGoalSaveData.h"
#include "persistence/SimpleGoalSaveData.h"
#include "persistence/TakeControlGoalSaveData.h"

namespace tarvik::test {
namespace {

using GoalManagerTest = GoalsWorld;

TEST_F(GoalManagerTest, ShippedTableIsInSelectionOrderAndAFreshInstallStartsWithTakingControl) {
  GoalManager* goals = Shipped();
  ASSERT_NE(goals, nullptr);
  std::vector<int> ids;
  for (const auto& g : goals->GetGoals()) ids.push_back(g->GetId());
  // The order is the table's own and not ascending: 4 comes before 3, 23 before 22, 52 follows 28
  // and 47 is last. There is no 21. A change to the shipped table has to be repeated here.
  const std::vector<int> expected = {1,  2,  4,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                     18, 19, 20, 23, 22, 24, 25, 26, 27, 28, 52, 29, 30, 31, 32, 33, 34,
                                     35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 50, 49, 51, 47};
  EXPECT_EQ(ids, expected);
  // Goals exist as soon as the manager does, but one becomes active only through Init().
  goals->Init();
  ASSERT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{1});
  EXPECT_EQ(goals->GetActiveGoals()[0]->GetGoalType(), GoalType::TakeControl);
  EXPECT_EQ(goals->GetGoal(41)->GetGoalType(), GoalType::DestroyShield);  // shield used shares the number
  EXPECT_EQ(goals->GetGoal(34)->GetTotalAmount(), 10000.0f);
  EXPECT_TRUE(goals->GetGoal(34)->IsPersistent());
  EXPECT_EQ(goals->GetGoal(47)->GetReward()->GetAmount(), 300);
}

TEST_F(GoalManagerTest, NextGoalFollowsTheTableNotTheIdsAndNoneIsLeftWhenAllAreDone) {
  // The record is filled before the manager is built, because the goals take their saved progress
  // from it at that point.
  auto record = SaveManger::GetSaveData<TarvikSaveData>();
  // Both sides stand at 5 here, which is what this goal needs to be complete.
  record->SaveGoal(std::make_shared<TakeControlGoalSaveData>(1, 5, 5));
  record->SaveGoal(std::make_shared<SimpleGoalSaveData>(2, GoalType::CollectToken, 5));
  record->SaveGoal(std::make_shared<FlyAwayGoalSaveData>(4, 300.0f, GoalType::FlyAway));
  GoalManager* goals = Shipped();
  goals->Init();
  // With 1, 2 and 4 done, the next open row of the table (1, 2, 4, 3, ...) is 3.
  EXPECT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{3});

  // Install() puts a new manager in place of the shipped one, so `goals` is not used from here on.
  GoalManager* small = GoalManager::Install({Row(7, "CollectTokenGoal", 1, false, 5)});
  small->Init();
  Raise(CustomEvent::TOKEN_COLLECTED);
  EXPECT_FALSE(small->HasActiveGoals());
  small->Init();
  EXPECT_FALSE(small->HasActiveGoals());
  // Callers of GetNextGoal() have to expect null once every goal is done.
  EXPECT_EQ(small->GetNextGoal(), nullptr);
}

TEST_F(GoalManagerTest, CompletionSelectsTheNextGoalWhichCountsInTheSameRun) {
  GoalManager* goals = Shipped();
  goals->Init();
  Raise(CustomEvent::TOKEN_COLLECTED, 2);  // not goal 1's event
  Raise(CustomEvent::TURN_LEFT_START, 7);
  Raise(CustomEvent::TURN_RIGHT_START, 2);
  EXPECT_EQ(goals->GetActiveGoals()[0]->GetCurrentAmount(), 7.0f);  // 5 + 2: each side counts to 5
  // The right side goes from 2 to 5 and completes goal 1. Goal 2 becomes active within that
  // dispatch, with no Init() in between.
  Raise(CustomEvent::TURN_RIGHT_START, 3);
  EXPECT_EQ(Ids(goals->GetRecentlyCompletedGoals()), std::vector<int>{1});
  ASSERT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{2});
  Raise(CustomEvent::TOKEN_COLLECTED, 5);  // the fifth completes it; more are not counted
  // Goal 4 is active by now and measures distance, so these three tokens change nothing and goal 2
  // stays at 5.
  Raise(CustomEvent::TOKEN_COLLECTED, 3);
  EXPECT_EQ(Ids(goals->GetRecentlyCompletedGoals()), (std::vector<int>{1, 2}));
  EXPECT_EQ(goals->GetGoal(2)->GetCurrentAmount(), 5.0f);
  EXPECT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{4});
  // The analytics call names each goal and its kind.
  EXPECT_EQ(analytics.completed, (std::vector<std::pair<int, GoalType>>{{1, GoalType::TakeControl}, {2, GoalType::CollectToken}}));
  // The second tool hears of both completions too.
  EXPECT_EQ(cloud.completed.size(), 2u);

  // Game over: the last completed first.
  goals->PrepareGoalsToClaim();
  // GetRecentlyCompletedGoals() lists the goals in order of completion, {1, 2}; the unclaimed list
  // turns that round.
  EXPECT_EQ(Ids(goals->GetUnclaimedGoals()), (std::vector<int>{2, 1}));
  EXPECT_TRUE(goals->HasUnclaimedGoals());
}

// EndRun, Reset and Init in that order stand for one run giving way to the next. Goal 1 has to be
// finished within a single run, while goal 2 adds its runs together: 12 and then 3 make 15.
TEST_F(GoalManagerTest, PersistentProgressSurvivesRunsAndARestartNonPersistentDoesNot) {
  const std::vector<GoalRow> table = {Row(1, "CollectTokenGoal", 5, false, 10), Row(2, "CollectTokenGoal", 30, true, 60)};
  GoalManager* goals = GoalManager::Install(table);
  goals->Init();
  Raise(CustomEvent::TOKEN_COLLECTED, 4);
  EndRun(goals);
  goals->Reset();
  goals->Init();
  EXPECT_EQ(goals->GetGoal(1)->GetCurrentAmount(), 0.0f);  // 4 of 5 is lost on a restart
  Raise(CustomEvent::TOKEN_COLLECTED, 5);
  // The five tokens of this run alone complete goal 1; the four from the run before are gone.
  ASSERT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{2});
  Raise(CustomEvent::TOKEN_COLLECTED, 12);
  EndRun(goals);
  goals->Reset();
  goals->Init();
  EXPECT_EQ(goals->GetGoal(2)->GetCurrentAmount(), 12.0f);
  Raise(CustomEvent::TOKEN_COLLECTED, 3);
  EndRun(goals);

  goals = Restart(table);
  // A non-persistent goal loses its partial progress, but its completion is stored.
  EXPECT_TRUE(goals->GetGoal(1)->IsComplete());
  // Checked before Init(): the saved amount is already there when the manager has been built.
  EXPECT_EQ(goals->GetGoal(2)->GetCurrentAmount(), 15.0f);
  goals->Init();
  EXPECT_EQ(Ids(goals->GetActiveGoals()), std::vector<int>{2});
}

TEST_F(GoalManagerTest, ClaimingPaysOnceAndTwoGoalsOfARunArePaidOneAfterTheOther) {
  GoalManager* goals = Shipped();
  goals->Init();
  Raise(CustomEvent::TURN_LEFT_START, 5);
  Raise(CustomEvent::TURN_RIGHT_START, 5);
  Raise(CustomEvent::TOKEN_COLLECTED, 5);
  EndRun(goals);
  const int before = WalletManager::GetSoftCurrency();
  // Index 0 is the goal completed last, goal 2, which pays 10. Goal 1 pays 5, giving 15 in all.
  Goal* second = goals->GetUnclaimedGoals()[0];
  second->ClaimReward();
  // The second claim on the same goal must leave the wallet as it is.
  second->ClaimReward();
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 10);
  EXPECT_TRUE(second->IsRewardClaimed());
  // Claiming takes the goal off the unclaimed list, so the list has to be fetched again for the
  // next one.
  EXPECT_EQ(Ids(goals->GetUnclaimedGoals()), std::vector<int>{1});
  goals->GetUnclaimedGoals()[0]->ClaimReward();
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 15);
  EXPECT_FALSE(goals->HasUnclaimedGoals());
  // PayUnpaidGoals() returns the coins it paid, here none because both goals were claimed.
  EXPECT_EQ(goals->PayUnpaidGoals(), 0);

  // Nothing more after a restart either: the payments were stored with their marks.
  Restart();
  EXPECT_EQ(GoalManager::GetInstance()->PayUnpaidGoals(), 0);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 15);
}

// Every way of leaving a run before its panel paid: the reward is paid once, never lost.
TEST_F(GoalManagerTest, UnpaidRewardsArePaidOnceWhateverEndsTheRun) {
  struct Case {
    const char* what;
    bool gameOver;  // the run reached its game-over screen
    bool restart;   // the program was closed and started again before the next run
  };
  const Case cases[] = {
      {"quick retry from the game-over screen", true, false},
      {"a campaign run (no game-over panel)", false, false},
      {"quit on the game-over screen", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first restart lets go of what the previous case left, then the store is emptied. The
    // second one makes the record, wallet and goals start from the empty store, so the wallet
    // begins at 0 and the checks below can expect plain amounts.
    GoalManager* goals = Restart();
    engine::PlayerPrefs::DeleteAll();
    goals = Restart();
    goals->Init();
    Raise(CustomEvent::TURN_LEFT_START, 5);
    Raise(CustomEvent::TURN_RIGHT_START, 5);
    // Without a game over, the completed goal is neither handed over for claiming nor saved by the
    // test.
    if (c.gameOver) EndRun(goals);
    if (c.restart) {
      goals = Restart();
      EXPECT_EQ(goals->PayUnpaidGoals(), 5);  // at start-up
    }
    // Without a restart, the payment has to happen by the end of this Reset() and Init(). After a
    // restart the 5 coins are already paid, and the same two calls must not add to them.
    goals->Reset();
    goals->Init();  // the next run
    EXPECT_EQ(WalletManager::GetSoftCurrency(), 5);
    EXPECT_FALSE(goals->HasUnclaimedGoals());
    // A last restart reads the store again: the coins are there and the goal no longer counts as
    // unpaid.
    goals = Restart();
    EXPECT_EQ(goals->PayUnpaidGoals(), 0);
    EXPECT_EQ(WalletManager::GetSoftCurrency(), 5);
  }
}

}  // namespace
}  // namespace tarvik::test
