/*
 * Adds two turn counters to the base goal record and carries them through JSON by extending
 * WriteMembers and ReadMembers.
 */
#pragma once
// Progress of the take-control goal: turns to each side.
#include "persistence/GoalSaveData.h"

namespace tarvik {

class TakeControlGoalSaveData : public GoalSaveData {
 public:
  TakeControlGoalSaveData() = default;
  // Fixes the goal type, so a caller cannot pair these counts with another one.
  TakeControlGoalSaveData(int id, int turnLeftCount, int turnRightCount)
      : GoalSaveData(id, GoalType::TakeControl), turnLeftCount(turnLeftCount), turnRightCount(turnRightCount) {}

  int GetTurnLeftCount() const { return turnLeftCount; }
  int GetTurnRightCount() const { return turnRightCount; }

  void WriteMembers(SaveJson& object) const override;
  bool ReadMembers(const SaveJson& object) override;

 private:
  int turnLeftCount = 0;
  int turnRightCount = 0;
};

}  // namespace tarvik
