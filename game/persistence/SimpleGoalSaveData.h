#pragma once
// Progress of a goal that counts one event.
#include "persistence/GoalSaveData.h"

namespace tarvik {

class SimpleGoalSaveData : public GoalSaveData {
 public:
  SimpleGoalSaveData() = default;
  SimpleGoalSaveData(int id, GoalType goalType, int amount) : GoalSaveData(id, goalType), amount(amount) {}

  int GetAmount() const { return amount; }

  void WriteMembers(SaveJson& object) const override;
  bool ReadMembers(const SaveJson& object) override;

 private:
  int amount = 0;
};

}  // namespace tarvik
