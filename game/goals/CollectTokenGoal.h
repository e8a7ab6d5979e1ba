/*
 * Hands SimpleGoal the event, goal type and text key for collected tokens; the class adds no
 * state, and the reward's ownership passes on.
 */
#pragma once
// Counts "TOKEN_COLLECTED".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class CollectTokenGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "collect-token";
  CollectTokenGoal(int id, int totalAmount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::CollectToken, std::move(reward), totalAmount, CustomEvent::TOKEN_COLLECTED) {}
};

}  // namespace tarvik
