/*
 * Supplies SimpleGoal with a fixed key, type and event name; progress lives in the base class, and
 * the reward is moved on to it.
 */
#pragma once
// Counts "SHIELD_DESTROYED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class ShieldDestroyedGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "shield-destroyed";
  ShieldDestroyedGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::DestroyShield, std::move(reward), amount, CustomEvent::SHIELD_DESTROYED) {}
};

}  // namespace tarvik
