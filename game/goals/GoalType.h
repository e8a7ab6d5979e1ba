#pragma once
// The goal kinds. The numbers are stored in the save record's goal entries.
#include <cstdint>
#include <string>

namespace tarvik {

enum class GoalType : int32_t {
  TakeControl = 1,
  CollectToken = 2,
  FlyAway = 3,
  PlayGame = 4,
  ContinuePlaying = 5,
  ExplodeMissile = 6,
  DeactivateMissile = 7,
  CollideMissile = 8,
  CollectPowerUp = 9,
  UsePowerUp = 10,
  DestroyShield = 11,
};

// The member name ("TakeControl"); a value outside the enumeration gives its number.
inline std::string GoalTypeName(GoalType type) {
  switch (type) {
    case GoalType::TakeControl: return "TakeControl";
    case GoalType::CollectToken: return "CollectToken";
    case GoalType::FlyAway: return "FlyAway";
    case GoalType::PlayGame: return "PlayGame";
    case GoalType::ContinuePlaying: return "ContinuePlaying";
    case GoalType::ExplodeMissile: return "ExplodeMissile";
    case GoalType::DeactivateMissile: return "DeactivateMissile";
    case GoalType::CollideMissile: return "CollideMissile";
    case GoalType::CollectPowerUp: return "CollectPowerUp";
    case GoalType::UsePowerUp: return "UsePowerUp";
    case GoalType::DestroyShield: return "DestroyShield";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace tarvik
