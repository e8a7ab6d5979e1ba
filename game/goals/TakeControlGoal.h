/*
 * A goal with one counter per turn direction, both needed to reach the total. It handles two
 * events, so it derives from Goal directly and brings its own save entry.
 */
#pragma once
// Turn to both sides: five presses of each turn control.
#include "goals/Goal.h"

namespace tarvik {

class TakeControlGoal : public Goal {
 public:
  static constexpr const char* LocalizationKey = "takecontrol";
  static constexpr int TurnAsideTotalAmount = 5;

  TakeControlGoal(int id, std::unique_ptr<GoalReward> reward);

  // Two sides of 5 make 10, the highest sum GetCurrentAmount can return.
  float GetTotalAmount() const override { return 2.0f * TurnAsideTotalAmount; }
  float GetCurrentAmount() const override;

 protected:
  void OnReset() override { turnLeftCount = turnRightCount = 0; }
  void OnInit() override {}
  void AddEventListeners() override;
  void RemoveEventListeners() override;
  void OnComplete() override {}
  void OnHandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  std::shared_ptr<GoalSaveData> GetSaveData() const override;
  void OnLoad(const GoalSaveData& entry) override;

 private:
  // Raw count, which may pass TurnAsideTotalAmount.
  int turnLeftCount = 0;
  int turnRightCount = 0;
};

}  // namespace tarvik
