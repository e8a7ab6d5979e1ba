/*
 * Holds no logic of its own: SimpleGoal counts, saves and loads, while the constructor here fixes
 * the text key, goal type and event.
 */
#pragma once
// Counts "POWERUP_COLLECTED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class PowerUpCollectedGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "collect-powerup";
  PowerUpCollectedGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::CollectPowerUp, std::move(reward), amount, CustomEvent::POWERUP_COLLECTED) {}
};

}  // namespace tarvik
