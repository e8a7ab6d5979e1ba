#pragma once
// Progression events for runs, design events for everything else.
#include "services/IAnalyticsTool.h"

namespace tarvik {

class GameAnalyticsTool : public IAnalyticsTool {
 public:
  void Init() override;
  void OnGameStart(GameModeType gameModeType) override;
  void OnGameEnd(GameModeType gameModeType, int score) override;
  void OnRetry() override;
  void OnShowLeaderboard() override;
  void OnPowerUpPurchased(PowerUpType powerUpType) override;
  void OnOpenStore(const std::string& originScreenName) override;
  void OnGoalComplete(int goalId, GoalType goalType) override;
};

}  // namespace tarvik
