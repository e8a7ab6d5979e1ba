/*
 * Writes both turn counts ahead of the base members. Reading takes the same order and stops at the
 * first failure, so earlier counts may already be replaced.
 */
#include "persistence/TakeControlGoalSaveData.h"

namespace tarvik {

void TakeControlGoalSaveData::WriteMembers(SaveJson& object) const {
  object["turnLeftCount"] = turnLeftCount;
  object["turnRightCount"] = turnRightCount;
  GoalSaveData::WriteMembers(object);
}

bool TakeControlGoalSaveData::ReadMembers(const SaveJson& object) {
  return ReadInt32Member(object, "turnLeftCount", turnLeftCount) &&
         ReadInt32Member(object, "turnRightCount", turnRightCount) && GoalSaveData::ReadMembers(object);
}

}  // namespace tarvik
