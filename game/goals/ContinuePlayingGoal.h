/*
 * Configures SimpleGoal to count continued games up to the given amount, adding no state and
 * passing on ownership of the reward.
 */
#pragma once
// Counts "CONTINUE_PLAYING".
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class ContinuePlayingGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "continue-playing";
  ContinuePlayingGoal(int id, int amount, bool persistent, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, persistent, GoalType::ContinuePlaying, std::move(reward), amount, CustomEvent::CONTINUE_PLAYING) {}
};

}  // namespace tarvik
