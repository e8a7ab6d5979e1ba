#pragma once
// Counts "SHIELD_POWERUP_USED".
// Carries the shield-destroyed type: the save entries and analytics know no type of its own.
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class ShieldUsedGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "shield-used";
  ShieldUsedGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::DestroyShield, std::move(reward), amount, CustomEvent::SHIELD_POWERUP_USED) {}
};

}  // namespace tarvik
