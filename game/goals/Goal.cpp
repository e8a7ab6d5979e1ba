/*
 * Carries a goal through its life: loading, listening, progress, completion and payment.
 * LoadAndReset restores the saved entry, Init switches the listeners on, and HandleEvent passes
 * each event to the concrete kind before checking for completion. Complete records the reward as
 * unpaid, and ClaimReward later pays it and removes that record. The set of subscribed names is
 * shared by Subscribe, Unsubscribe and the destructor.
 */
#include "goals/Goal.h"

#include "engine/storage/PlayerPrefs.h"
#include "goals/GoalManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "services/AnalyticsManager.h"

namespace tarvik {

Goal::Goal(int id, std::string localizationKey, bool persistent, GoalType type, std::unique_ptr<GoalReward> reward)
    : id(id), localizationKey(std::move(localizationKey)), persistent(persistent), type(type), reward(std::move(reward)) {}

Goal::~Goal() {
  // Works from the set because the derived part is already gone here, so its RemoveEventListeners
  // can no longer be called.
  for (const std::string& eventName : subscribed) EventManager::RemoveEventListener(eventName, this);
}

void Goal::LoadAndReset() {
  if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) {
    if (auto entry = record->GetGoal(id)) OnLoad(*entry);
  }
  // Reset follows loading so that unfinished progress of a non-persistent goal is dropped, while a
  // completed one stays complete.
  Reset();
}

std::string Goal::GetNameKey() const { return "goal." + localizationKey + ".name"; }

std::string Goal::GetDescriptionKey() const {
  // For "fly-away" this gives "goal.fly-away.persistent.description" or
  // "goal.fly-away.description".
  return "goal." + localizationKey + (persistent ? ".persistent.description" : ".description");
}

const std::string& Goal::GetName() {
  if (!name) name = GetLocalizedName(GetNameKey(), {});
  return *name;
}

const std::string& Goal::GetDescription() {
  if (!description) description = GetLocalizedDescription(GetDescriptionKey(), {});
  return *description;
}

std::string Goal::GetLocalizedName(const std::string& key, const std::vector<std::string>& parameters) {
  return parameters.empty() ? LocalizationManager::GetText(key) : LocalizationManager::GetText(key, parameters);
}

std::string Goal::GetLocalizedDescription(const std::string& key, const std::vector<std::string>& parameters) {
  return parameters.empty() ? LocalizationManager::GetText(key) : LocalizationManager::GetText(key, parameters);
}

void Goal::Init() {
  if (IsComplete()) return;
  // Listeners come first because OnInit may remove one again, as FlyAwayGoal does when play is
  // already running.
  AddEventListeners();
  OnInit();
}

void Goal::Reset() {
  RemoveEventListeners();
  if (!persistent && !IsComplete()) OnReset();
}

void Goal::OnUpdate() {
  if (IsComplete()) Complete();
}

void Goal::HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) {
  OnHandleEvent(eventName, dispatcher);
  if (IsComplete()) {
    Complete();
  } else if (persistent) {
    // Non-persistent goals are not saved here, since Reset discards their unfinished progress
    // anyway.
    Save();
  }
}

void Goal::Complete() {
  // Off first, so that further events cannot complete the goal a second time.
  RemoveEventListeners();
  if (GoalManager* manager = GoalManager::GetInstance()) manager->OnGoalComplete(this);
  Save();
  // The completion and its unpaid reward reach the store now, not at the end of the run: a game
  // killed before the reward is paid pays it at its next start.
  if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) {
    if (reward && !rewardClaimed) record->AddUnpaidGoal(id);
    SaveManger::Save();
  }
  AnalyticsManager::OnGoalComplete(id, type);
}

void Goal::ClaimReward() {
  if (!reward || rewardClaimed) return;
  // Set before paying, so a repeated or nested call stops at the check above.
  rewardClaimed = true;
  engine::PlayerPrefs::WriteTogether([this] {
    reward->Claim();
    if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) {
      record->RemoveUnpaidGoal(id);
      SaveManger::Save();
    }
  });
  if (GoalManager* manager = GoalManager::GetInstance()) manager->OnGoalClaimed(this);
}

void Goal::Save() {
  if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) record->SaveGoal(GetSaveData());
}

void Goal::Subscribe(const std::string& eventName) {
  // Only a newly inserted name is registered; a double registration could count one event twice.
  if (subscribed.insert(eventName).second) EventManager::AddEventListener(eventName, this);
}

void Goal::Unsubscribe(const std::string& eventName) {
  // Nothing happens for a name not in the set, so Reset and Complete can both remove listeners
  // whatever the goal's state.
  if (subscribed.erase(eventName) > 0) EventManager::RemoveEventListener(eventName, this);
}

}  // namespace tarvik
