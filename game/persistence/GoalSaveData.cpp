/*
 * Writes and reads the two members shared by goal entries; ToJson starts an empty object and the
 * virtual WriteMembers adds a subclass's members too.
 */
#include "persistence/GoalSaveData.h"

namespace tarvik {

void GoalSaveData::WriteMembers(SaveJson& object) const {
  object["id"] = id;
  object["goalType"] = static_cast<int>(goalType);
}

bool GoalSaveData::ReadMembers(const SaveJson& object) {
  // The enum passes through an int seeded with the current value, so an absent member changes
  // nothing.
  int type = static_cast<int>(goalType);
  if (!ReadInt32Member(object, "id", id) || !ReadInt32Member(object, "goalType", type)) return false;
  goalType = static_cast<GoalType>(type);
  return true;
}

SaveJson GoalSaveData::ToJson() const {
  SaveJson object = SaveJson::object();
  WriteMembers(object);
  return object;
}

}  // namespace tarvik
