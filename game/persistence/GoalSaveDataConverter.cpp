/*
 * Makes an empty entry object of the class that fits an entry's "goalType"; the base's ReadJson
 * calls Create and then fills the object through ReadMembers. TakeControl and FlyAway have classes
 * of their own, and the other listed types share SimpleGoalSaveData. A missing, unreadable or
 * unlisted type is logged and gives null, which ReadJson hands on as none.
 */
#include "persistence/GoalSaveDataConverter.h"

#include "engine/Log.h"
#include "persistence/FlyAwayGoalSaveData.h"
#include "persistence/SimpleGoalSaveData.h"
#include "persistence/TakeControlGoalSaveData.h"

namespace tarvik {

std::shared_ptr<GoalSaveData> GoalSaveDataConverter::Create(const std::type_info&, const SaveJson& jsonObject) const {
  std::string shown = "0";  // an entry without a type reads as the default, which has no name
  auto member = jsonObject.find("goalType");
  if (member != jsonObject.end()) {
    if (auto value = AsInt32(*member)) {
      switch (static_cast<GoalType>(*value)) {
        case GoalType::TakeControl: return std::make_shared<TakeControlGoalSaveData>();
        case GoalType::FlyAway: return std::make_shared<FlyAwayGoalSaveData>();
        case GoalType::CollectToken:
        case GoalType::PlayGame:
        case GoalType::ContinuePlaying:
        case GoalType::ExplodeMissile:
        case GoalType::DeactivateMissile:
        case GoalType::CollideMissile:
        case GoalType::CollectPowerUp:
        case GoalType::UsePowerUp:
        case GoalType::DestroyShield: return std::make_shared<SimpleGoalSaveData>();
      }
      // The switch has no default, so a number without a case lands here and is named in the
      // warning.
      shown = GoalTypeName(static_cast<GoalType>(*value));
    } else {
      shown = DumpSaveJson(*member);
      // Keeps a large member from filling the log: 64 bytes of its dump, then dots.
      if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
    }
  }
  engine::Log::Warning("[GoalSaveDataConverter]: {Create} O tipo de Goal " + shown + " NÃO é suportado.");
  return nullptr;
}

}  // namespace tarvik
