#pragma once
// A persistent challenge that pays coins: it counts gameplay events (or flown distance) over the
// event bus while it is the current goal, saves its progress into the save record, and tells the
// goal manager when it is complete and when its reward was paid.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "goals/GoalReward.h"
#include "goals/GoalType.h"

namespace tarvik {

class GoalSaveData;

class Goal : public IEventListener {
 public:
  ~Goal() override;

  // Takes the goal's entry from the save record and clears the progress a new run must not keep.
  // Run by the goal manager right after building the goal (the kinds' operations are in place).
  void LoadAndReset();

  int GetId() const { return id; }
  GoalType GetGoalType() const { return type; }
  bool IsPersistent() const { return persistent; }
  GoalReward* GetReward() const { return reward.get(); }
  bool IsRewardClaimed() const { return rewardClaimed; }
  const std::string& GetLocalizationKey() const { return localizationKey; }

  // Localised texts, built on first request and kept.
  const std::string& GetName();
  const std::string& GetDescription();
  std::string GetNameKey() const;
  std::string GetDescriptionKey() const;

  // Listeners on and run preparation, unless complete.
  void Init();
  // Listeners off; a goal that is neither persistent nor complete loses its progress.
  void Reset();
  // Pays the reward once: the coins and the paid mark reach the store in one commit, so a kill
  // can neither lose nor double them. Then the goal manager forgets the goal as unclaimed.
  void ClaimReward();
  // The goal counts as paid (a completion recorded before unpaid rewards were kept in the record).
  void MarkRewardClaimed() { rewardClaimed = true; }
  // Writes the goal's entry into the save record (in memory; the record reaches the store at the
  // end of the run, or at once on a completion or a payment).
  void Save();

  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) final;

  virtual void OnUpdate();
  virtual bool IsComplete() const { return GetCurrentAmount() >= GetTotalAmount(); }
  virtual float GetTotalAmount() const = 0;
  virtual float GetCurrentAmount() const = 0;
  virtual std::string GetLocalizedName(const std::string& key, const std::vector<std::string>& parameters);
  virtual std::string GetLocalizedDescription(const std::string& key, const std::vector<std::string>& parameters);

 protected:
  Goal(int id, std::string localizationKey, bool persistent, GoalType type, std::unique_ptr<GoalReward> reward);

  virtual void OnReset() = 0;
  virtual void OnInit() = 0;
  virtual void AddEventListeners() = 0;
  virtual void RemoveEventListeners() = 0;
  virtual void OnComplete() = 0;
  virtual void OnHandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) = 0;
  virtual std::shared_ptr<GoalSaveData> GetSaveData() const = 0;
  virtual void OnLoad(const GoalSaveData& entry) = 0;

  // Listeners for the kinds: each name at most once, and removing one that is not on is silent.
  void Subscribe(const std::string& eventName);
  void Unsubscribe(const std::string& eventName);
  // Listeners off, manager told, entry saved, analytics told.
  void Complete();

  const int id;
  const std::string localizationKey;
  const bool persistent;
  const GoalType type;
  const std::unique_ptr<GoalReward> reward;
  bool rewardClaimed = false;

 private:
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::set<std::string> subscribed;
};

}  // namespace tarvik
