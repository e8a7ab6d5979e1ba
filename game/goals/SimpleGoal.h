/*
 * Counts up by one for each matching event and reports the count against a fixed target.
 * Subclasses supply the event name, which the listener methods subscribe and unsubscribe and
 * OnHandleEvent compares. The counter is also what gets reset, saved and loaded.
 */
#pragma once
// A goal that counts one named event of the event bus.
#include "goals/Goal.h"

namespace tarvik {

class SimpleGoal : public Goal {
 public:
  float GetTotalAmount() const override { return static_cast<float>(totalAmount); }
  float GetCurrentAmount() const override { return static_cast<float>(currentAmount); }
  const std::string& GetEventName() const { return eventName; }
  // The target follows the given parameters, written as the player's language writes numbers.
  std::string GetLocalizedName(const std::string& key, const std::vector<std::string>& parameters) override;
  std::string GetLocalizedDescription(const std::string& key, const std::vector<std::string>& parameters) override;

 protected:
  // Protected, so a goal of this kind is created through a subclass.
  SimpleGoal(int id, std::string localizationKey, bool persistent, GoalType type, std::unique_ptr<GoalReward> reward,
             int totalAmount, std::string eventName)
      : Goal(id, std::move(localizationKey), persistent, type, std::move(reward)),
        totalAmount(totalAmount),
        eventName(std::move(eventName)) {}

  void OnReset() override { currentAmount = 0; }
  void OnInit() override {}
  void AddEventListeners() override { Subscribe(eventName); }
  void RemoveEventListeners() override { Unsubscribe(eventName); }
  void OnComplete() override {}
  void OnHandleEvent(const std::string& name, IEventDispatcher*) override {
    // The count is not capped here, so GetCurrentAmount can pass the total if events go on
    // arriving.
    if (name == eventName) ++currentAmount;
  }
  std::shared_ptr<GoalSaveData> GetSaveData() const override;
  void OnLoad(const GoalSaveData& entry) override;

  const int totalAmount;
  int currentAmount = 0;
  // Constant, so the name unsubscribed is the one that was subscribed.
  const std::string eventName;

 private:
  std::vector<std::string> WithTotal(const std::vector<std::string>& parameters) const;
};

}  // namespace tarvik
