#pragma once
// Picks the goal entry class by the entry's "goalType" member.
#include "persistence/GoalSaveData.h"
#include "persistence/JsonCreationConverter.h"

namespace tarvik {

class GoalSaveDataConverter : public JsonCreationConverter<GoalSaveData> {
 protected:
  std::shared_ptr<GoalSaveData> Create(const std::type_info& objectType, const SaveJson& jsonObject) const override;
};

}  // namespace tarvik
