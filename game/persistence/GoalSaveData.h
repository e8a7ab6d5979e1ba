#pragma once
// The common part of a goal's entry in the save record: which goal, and which entry class.
#include "goals/GoalType.h"
#include "persistence/SaveJson.h"

namespace tarvik {

// Abstract: only the entry classes are made.
class GoalSaveData {
 public:
  virtual ~GoalSaveData() = default;

  int GetId() const { return id; }
  GoalType GetGoalType() const { return goalType; }

  // Appends the entry's members to a JSON object: the class's own first, then "id" and "goalType".
  virtual void WriteMembers(SaveJson& object) const;
  // Fills the fields from the members of a JSON object. Absent members leave their field as it is;
  // false when a member has the wrong type or is out of range.
  virtual bool ReadMembers(const SaveJson& object);

  SaveJson ToJson() const;

 protected:
  GoalSaveData() = default;
  GoalSaveData(int id, GoalType goalType) : id(id), goalType(goalType) {}

  int id = 0;
  GoalType goalType{};
};

}  // namespace tarvik
