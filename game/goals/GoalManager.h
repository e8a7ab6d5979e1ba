#pragma once
// The goal table and the goals in play: one goal at a time, taken in table order, across runs and
// app restarts. Completed goals are handed to the game-over screen for paying; every completed
// goal is paid exactly once, even when the run is left, retried or the game is killed before.
//
// One manager exists for the process, built with its table on first use (the game installs the
// table read from assets/scene/goals.json at start-up; without it the manager reads that file).
#include <memory>
#include <string>
#include <vector>

#include "goals/Goal.h"
#include "goals/GoalTableData.h"
#include "goals/IGoalCompleteObserver.h"

namespace tarvik {

class GoalManager {
 public:
  static constexpr int MAX_GOALS = 1;

  // The manager, built on first use; none when the table file cannot be read (logged).
  static GoalManager* GetInstance();
  // Builds the manager from a table (the game's start-up, tests). Goals load their progress from
  // the save record and the unpaid rewards it lists are remembered.
  static GoalManager* Install(const std::vector<GoalRow>& table);
  // Drops the manager and its goals (listeners off), as in a fresh process.
  static void ResetForTests();
  static int GetMaxGoals() { return MAX_GOALS; }

  // Run start: pays what the last run left unpaid, clears the lists, selects the current goal.
  void Init();
  void OnUpdate();
  // Run restart: the active goals reset (unfinished non-persistent ones lose their progress).
  void Reset();
  // Game over: the run's completed goals become the unclaimed ones, last completed first; an
  // unfinished persistent goal keeps the run's progress in the save record.
  void PrepareGoalsToClaim();

  // Pays every completed goal whose reward is still unpaid, each once, in table order; returns the
  // coins paid. For runs that end without the game-over panel (a campaign run, leaving the
  // game-over screen early) and at start-up for rewards a killed game left unpaid.
  int PayUnpaidGoals();

  void OnGoalComplete(Goal* goal);
  void OnGoalClaimed(Goal* goal);

  // What a goal panel shows: the run's completed goals first (moved to the unclaimed list as they
  // are shown), then active goals, MAX_GOALS in all.
  std::vector<Goal*> GetCurrentGoals();
  bool HasActiveGoals() const { return !activeGoals.empty(); }
  bool HasRecentlyCompletedGoals() const { return !recentlyCompletedGoals.empty(); }
  const std::vector<Goal*>& GetUnclaimedGoals() const { return unclaimedGoals; }
  bool HasUnclaimedGoals() const;
  const std::vector<Goal*>& GetActiveGoals() const { return activeGoals; }
  const std::vector<Goal*>& GetRecentlyCompletedGoals() const { return recentlyCompletedGoals; }

  void RegisterObserver(IGoalCompleteObserver* observer);
  void RemoveObserver(IGoalCompleteObserver* observer);

  // The table, in selection order.
  const std::vector<std::unique_ptr<Goal>>& GetGoals() const { return goals; }
  Goal* GetGoal(int id) const;
  // The first goal of the table neither active nor complete; none when every goal is done.
  Goal* GetNextGoal() const;

  ~GoalManager();

 private:
  explicit GoalManager(const std::vector<GoalRow>& table);
  void SelectGoals();
  static std::unique_ptr<GoalManager>& Slot();
  static bool& TableRefused();

  std::vector<std::unique_ptr<Goal>> goals;
  std::vector<Goal*> activeGoals;
  std::vector<Goal*> recentlyCompletedGoals;
  std::vector<Goal*> unclaimedGoals;
  std::vector<IGoalCompleteObserver*> goalCompleteObservers;
};

}  // namespace tarvik
