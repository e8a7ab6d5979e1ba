#pragma once
// Goals over the real store in a fresh data folder: the shipped table or a small one of the
// test's own, a restart of the program (record and wallet read again from the store), and a
// recorder of the analytics completion calls.
#include <string>
#include <utility>
#include <vector>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "economy/WalletManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "goals/GoalManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "services/AnalyticsManager.h"
#include "support/TestWorld.h"

namespace tarvik::test {

struct GoalAnalytics : IAnalyticsTool {
  std::vector<std::pair<int, GoalType>> completed;
  void Init() override {}
  void OnGameStart(GameModeType) override {}
  void OnGameEnd(GameModeType, int) override {}
  void OnRetry() override {}
  void OnShowLeaderboard() override {}
  void OnPowerUpPurchased(PowerUpType) override {}
  void OnOpenStore(const std::string&) override {}
  void OnGoalComplete(int id, GoalType type) override { completed.emplace_back(id, type); }
};

inline GoalRow Row(int id, const char* kind, int target, bool persistent, int reward) {
  GoalRow r;
  r.id = id;
  r.kind = kind;
  r.target = target;
  r.persistent = persistent;
  r.reward = reward;
  return r;
}

inline void Raise(const char* event, int times = 1) {
  for (int i = 0; i < times; ++i) EventManager::Dispatch(event, nullptr);
}

class GoalsWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    AnalyticsManager::SetToolsForTests({&analytics, &cloud, &design});
  }
  void TearDown() override {
    GoalManager::ResetForTests();
    AnalyticsManager::RestoreTools();
    TestWorld::TearDown();
  }

  GoalManager* Shipped() { return GoalManager::GetInstance(); }

  // The end of a run as the game does it: completed goals handed over, the record written.
  static void EndRun(GoalManager* goals) {
    goals->PrepareGoalsToClaim();
    SaveManger::Save();
  }

  // A new process on the same data folder: the store, the record, the wallet and the goals are
  // read again. `table` is what the new manager is built from (the shipped one when empty).
  GoalManager* Restart(const std::vector<GoalRow>& table = {}) {
    GoalManager::ResetForTests();
    EventManager::ResetForTests();
    SaveManger::Discard();
    WalletManager::ResetForTests();
    engine::PlayerPrefs::Close();
    return table.empty() ? GoalManager::GetInstance() : GoalManager::Install(table);
  }

  static std::vector<int> Ids(const std::vector<Goal*>& goals) {
    std::vector<int> ids;
    for (Goal* g : goals) ids.push_back(g->GetId());
    return ids;
  }

  GoalAnalytics analytics, cloud, design;
};

}  // namespace tarvik::test
