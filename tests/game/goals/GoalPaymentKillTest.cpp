// Kills a game that completes and pays goals with SIGKILL at every moment of the way, and checks
// that the next start pays each completed goal exactly once: never lost, never twice.
#include <gtest/gtest.h>

#include <random>

#include "economy/WalletManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "goals/GoalManager.h"
#include "persistence/SaveManger.h"
#include "support/KillSoak.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

// The next start as the game makes it, on what the killed process left.
int CoinsAfterStart() {
  GoalManager::ResetForTests();
  EventManager::ResetForTests();
  SaveManger::Discard();
  WalletManager::ResetForTests();
  engine::PlayerPrefs::Close();
  GoalManager* goals = GoalManager::GetInstance();
  if (!goals) return -1;
  goals->PayUnpaidGoals();
  return WalletManager::GetSoftCurrency();
}

TEST(GoalPaymentKill, EveryCompletedGoalIsPaidExactlyOnceAfterAKill) {
  const int rounds = test::KillSoakRounds(12);
  std::mt19937 rng(4242);
  int killedBetween = 0;
  for (int round = 0; round < rounds; ++round) {
    test::TempDataDir data("tarvik-goal-kill");
    const auto writer = test::CopyKvWriter(data.path());
    ASSERT_FALSE(writer.empty()) << "kv_writer not found at " << test::KvWriterPath();
    // Killed after 0 to 4 confirmed steps (completion, payment, completion, payment), at once or a
    // little later, so kills land inside the commits too.
    const int lines = round % 5;
    const int delay = std::uniform_int_distribution<int>(0, 1500)(rng);
    auto run = test::RunAndKill(writer, "goals", data.path(), 0, 0, lines, delay);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.killed || run.exitCode == 0) << "writer failed in round " << round;
    if (run.lastConfirmed && (*run.lastConfirmed == 1 || *run.lastConfirmed == 3)) ++killedBetween;

    const int coins = CoinsAfterStart();
    GoalManager* goals = GoalManager::GetInstance();
    ASSERT_NE(goals, nullptr);
    int owed = 0;
    for (int id : {1, 2}) {
      if (goals->GetGoal(id)->IsComplete()) owed += goals->GetGoal(id)->GetReward()->GetAmount();
    }
    const uint64_t confirmed = run.lastConfirmed.value_or(0);
    EXPECT_EQ(coins, owed) << "round " << round << ", " << confirmed << " steps confirmed";
    // What the child confirmed is there: a confirmed completion was not lost.
    if (confirmed >= 1) {
      EXPECT_TRUE(goals->GetGoal(1)->IsComplete()) << "round " << round;
    }
    if (confirmed >= 3) {
      EXPECT_TRUE(goals->GetGoal(2)->IsComplete()) << "round " << round;
    }
    EXPECT_EQ(CoinsAfterStart(), owed) << "round " << round << ": paid again at a second start";
    GoalManager::ResetForTests();
  }
  std::printf("goal payment kill soak: %d kills, %d between a completion and its payment\n", rounds, killedBetween);
}

}  // namespace
}  // namespace tarvik
