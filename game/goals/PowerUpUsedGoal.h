/*
 * A SimpleGoal with its text key, type and event filled in; the caller chooses the id, amount,
 * persistence and reward, whose ownership passes on.
 */
#pragma once
// Counts "POWERUP_USED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class PowerUpUsedGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "powerup-used";
  PowerUpUsedGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::UsePowerUp, std::move(reward), amount, CustomEvent::POWERUP_USED) {}
};

}  // namespace tarvik
