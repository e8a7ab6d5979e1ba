/*
 * Declares the tool that reports game events to the cloud analytics sink under names written
 * directly in its handlers.
 */
#pragma once
// The cloud service's events with typed parameters.
#include "services/IAnalyticsTool.h"

namespace tarvik {

class FirebaseAnalyticsTool : public IAnalyticsTool {
 public:
  // Nothing to prepare, as the sink is fetched at each event.
  void Init() override {}
  void OnGameStart(GameModeType gameModeType) override;
  void OnGameEnd(GameModeType gameModeType, int score) override;
  void OnRetry() override;
  void OnShowLeaderboard() override;
  void OnPowerUpPurchased(PowerUpType powerUpType) override;
  void OnOpenStore(const std::string& originScreenName) override;
  void OnGoalComplete(int goalId, GoalType goalType) override;
};

}  // namespace tarvik
