/*
 * Configures SimpleGoal to count deactivated missiles up to the given amount; only the constructor
 * arguments set it apart from its sibling goals.
 */
#pragma once
// Counts "MISSILE_DEACTIVATED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class DeactivateMissileGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "deactivate-missile";
  DeactivateMissileGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::DeactivateMissile, std::move(reward), amount, CustomEvent::MISSILE_DEACTIVATED) {}
};

}  // namespace tarvik
