#pragma once
// Progress of the fly-away goal: the distance flown so far.
#include "persistence/GoalSaveData.h"

namespace tarvik {

class FlyAwayGoalSaveData : public GoalSaveData {
 public:
  FlyAwayGoalSaveData() = default;
  FlyAwayGoalSaveData(int id, float currentDistance, GoalType goalType)
      : GoalSaveData(id, goalType), currentDistance(currentDistance) {}

  float GetCurrentDistance() const { return currentDistance; }

  void WriteMembers(SaveJson& object) const override;
  bool ReadMembers(const SaveJson& object) override;

 private:
  float currentDistance = 0.0f;
};

}  // namespace tarvik
