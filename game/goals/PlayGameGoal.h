#pragma once
// Counts runs that reached "PLAY"; always persistent.
#include "core/CustomEvent.h"
#include "goals/SimpleGoal.h"

namespace tarvik {

class PlayGameGoal : public SimpleGoal {
 public:
  static constexpr const char* LocalizationKey = "play-game";
  PlayGameGoal(int id, int playAmount, std::unique_ptr<GoalReward> reward)
      : SimpleGoal(id, LocalizationKey, true, GoalType::PlayGame, std::move(reward), playAmount, CustomEvent::PLAY) {}
};

}  // namespace tarvik
