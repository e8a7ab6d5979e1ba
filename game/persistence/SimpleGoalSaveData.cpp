/*
 * Writes the count ahead of the base members; reading stops at the first failure, possibly with
 * the count already replaced.
 */
#include "persistence/SimpleGoalSaveData.h"

namespace tarvik {

void SimpleGoalSaveData::WriteMembers(SaveJson& object) const {
  object["amount"] = amount;
  GoalSaveData::WriteMembers(object);
}

bool SimpleGoalSaveData::ReadMembers(const SaveJson& object) {
  return ReadInt32Member(object, "amount", amount) && GoalSaveData::ReadMembers(object);
}

}  // namespace tarvik
