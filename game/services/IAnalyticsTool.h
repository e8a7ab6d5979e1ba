#pragma once
// One analytics service, translating the game's reports into that service's own event form.
#include <string>

#include "goals/GoalType.h"
#include "items/PowerUpType.h"
#include "modes/GameModeType.h"

namespace tarvik {

class IAnalyticsTool {
 public:
  virtual ~IAnalyticsTool() = default;
  virtual void Init() = 0;
  virtual void OnGameStart(GameModeType gameModeType) = 0;
  virtual void OnGameEnd(GameModeType gameModeType, int score) = 0;
  virtual void OnRetry() = 0;
  virtual void OnShowLeaderboard() = 0;
  virtual void OnPowerUpPurchased(PowerUpType powerUpType) = 0;
  virtual void OnOpenStore(const std::string& originScreenName) = 0;
  virtual void OnGoalComplete(int goalId, GoalType goalType) = 0;
};

}  // namespace tarvik
