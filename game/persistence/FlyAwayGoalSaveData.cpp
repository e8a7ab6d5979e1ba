#include "persistence/FlyAwayGoalSaveData.h"

#include <cmath>

namespace tarvik {

void FlyAwayGoalSaveData::WriteMembers(SaveJson& object) const {
  // A distance that is not a number would be written as null and lose the entry on reading.
  object["currentDistance"] = std::isfinite(currentDistance) ? currentDistance : 0.0f;
  GoalSaveData::WriteMembers(object);
}

bool FlyAwayGoalSaveData::ReadMembers(const SaveJson& object) {
  auto it = object.find("currentDistance");
  if (it != object.end()) {
    if (!it->is_number()) return false;
    float distance = it->get<float>();
    if (!std::isfinite(distance)) return false;
    currentDistance = distance;
  }
  return GoalSaveData::ReadMembers(object);
}

}  // namespace tarvik
