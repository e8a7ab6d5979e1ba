/*
 * Configures SimpleGoal to count exploded missiles, which have their own event and goal type,
 * separate from those for deactivated missiles.
 */
#pragma once
// Counts "MISSILE_EXPLODED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class ExplodeMissileGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "explode-missile";
  ExplodeMissileGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::ExplodeMissile, std::move(reward), amount, CustomEvent::MISSILE_EXPLODED) {}
};

}  // namespace tarvik
