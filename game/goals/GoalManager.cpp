#include "goals/GoalManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"

namespace tarvik {
namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::unique_ptr<GoalManager>& GoalManager::Slot() {
  // The event bus's table is built first, so it is destroyed after the goals at exit: a goal
  // still listening leaves the bus as it goes.
  static std::unique_ptr<GoalManager> manager = (EventManager::ListenerCount(""), nullptr);
  return manager;
}

bool& GoalManager::TableRefused() {
  static bool refused = false;
  return refused;
}

GoalManager* GoalManager::GetInstance() {
  auto& slot = Slot();
  if (!slot) {
    if (TableRefused()) return nullptr;
    std::vector<GoalRow> table;
    std::vector<std::string> errors;
    if (!GoalTableData::Load(table, errors)) {
      for (const std::string& e : errors) engine::Log::Error("[GoalManager]: " + e);
      TableRefused() = true;
      return nullptr;
    }
    slot.reset(new GoalManager(table));
  }
  return slot.get();
}

GoalManager* GoalManager::Install(const std::vector<GoalRow>& table) {
  auto& slot = Slot();
  slot.reset();  // the old goals leave the bus before the new ones load
  slot.reset(new GoalManager(table));
  return slot.get();
}

void GoalManager::ResetForTests() {
  Slot().reset();
  TableRefused() = false;
}

GoalManager::GoalManager(const std::vector<GoalRow>& table) {
  for (const GoalRow& row : table) {
    if (auto goal = GoalTableData::MakeGoal(row)) goals.push_back(std::move(goal));
  }
  for (auto& goal : goals) goal->LoadAndReset();
  // Which completed goals still owe their reward is kept in the save record; completions saved
  // before it was kept there count as paid.
  std::vector<int> unpaid;
  if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) unpaid = record->GetUnpaidGoals();
  for (auto& goal : goals) {
    if (goal->IsComplete() && std::find(unpaid.begin(), unpaid.end(), goal->GetId()) == unpaid.end()) {
      goal->MarkRewardClaimed();
    }
  }
}

GoalManager::~GoalManager() = default;

Goal* GoalManager::GetGoal(int id) const {
  for (const auto& goal : goals) {
    if (goal->GetId() == id) return goal.get();
  }
  return nullptr;
}

Goal* GoalManager::GetNextGoal() const {
  for (const auto& goal : goals) {
    if (!goal->IsComplete() && !Contains(activeGoals, static_cast<const Goal*>(goal.get()))) return goal.get();
  }
  return nullptr;
}

void GoalManager::SelectGoals() {
  const auto open = std::count_if(activeGoals.begin(), activeGoals.end(), [](Goal* g) { return !g->IsComplete(); });
  if (open >= MAX_GOALS) return;
  if (Goal* next = GetNextGoal()) {
    next->Init();
    activeGoals.push_back(next);
  }
}

void GoalManager::Init() {
  // A quick retry, a left game-over screen or a campaign run must not lose what was earned.
  PayUnpaidGoals();
  activeGoals.clear();
  recentlyCompletedGoals.clear();
  unclaimedGoals.clear();
  for (int i = 0; i < MAX_GOALS; ++i) SelectGoals();
}

void GoalManager::OnUpdate() {
  // A goal that completes leaves the list during the walk.
  for (size_t i = activeGoals.size(); i-- > 0;) {
    if (i < activeGoals.size()) activeGoals[i]->OnUpdate();
  }
}

void GoalManager::Reset() {
  for (Goal* goal : activeGoals) goal->Reset();
  activeGoals.clear();
}

void GoalManager::PrepareGoalsToClaim() {
  for (Goal* goal : activeGoals) {
    if (goal->IsPersistent() && !goal->IsComplete()) goal->Save();
  }
  for (size_t i = recentlyCompletedGoals.size(); i-- > 0;) unclaimedGoals.push_back(recentlyCompletedGoals[i]);
  recentlyCompletedGoals.clear();
}

int GoalManager::PayUnpaidGoals() {
  int paid = 0;
  for (const auto& goal : goals) {
    if (!goal->IsComplete() || goal->IsRewardClaimed() || !goal->GetReward()) continue;
    paid += goal->GetReward()->GetAmount();
    goal->ClaimReward();
  }
  // Ids the record lists as unpaid that no complete goal of this table owns are dropped.
  if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) {
    std::vector<int> stale;
    for (int id : record->GetUnpaidGoals()) {
      Goal* goal = GetGoal(id);
      if (!goal || !goal->IsComplete()) stale.push_back(id);
    }
    if (!stale.empty()) {
      for (int id : stale) record->RemoveUnpaidGoal(id);
      SaveManger::Save();
    }
  }
  return paid;
}

void GoalManager::OnGoalComplete(Goal* goal) {
  // By index, re-reading the length: an observer may remove itself.
  for (size_t i = 0; i < goalCompleteObservers.size(); ++i) goalCompleteObservers[i]->OnGoalComplete(goal);
  recentlyCompletedGoals.push_back(goal);
  std::erase(activeGoals, goal);
  SelectGoals();
}

void GoalManager::OnGoalClaimed(Goal* goal) { std::erase(unclaimedGoals, goal); }

std::vector<Goal*> GoalManager::GetCurrentGoals() {
  std::vector<Goal*> shown;
  while (!recentlyCompletedGoals.empty() && static_cast<int>(shown.size()) < MAX_GOALS) {
    Goal* goal = recentlyCompletedGoals.front();
    recentlyCompletedGoals.erase(recentlyCompletedGoals.begin());
    shown.push_back(goal);
    unclaimedGoals.push_back(goal);
  }
  for (Goal* goal : activeGoals) {
    if (static_cast<int>(shown.size()) >= MAX_GOALS) break;
    shown.push_back(goal);
  }
  return shown;
}

bool GoalManager::HasUnclaimedGoals() const {
  return std::any_of(unclaimedGoals.begin(), unclaimedGoals.end(), [](Goal* g) { return !g->IsRewardClaimed(); });
}

void GoalManager::RegisterObserver(IGoalCompleteObserver* observer) {
  if (!Contains(goalCompleteObservers, observer)) goalCompleteObservers.push_back(observer);
}

void GoalManager::RemoveObserver(IGoalCompleteObserver* observer) { std::erase(goalCompleteObservers, observer); }

}  // namespace tarvik
