#pragma once
// Every report goes to the three analytics tools, always in the same order.
#include <array>
#include <memory>
#include <string>

#include "services/IAnalyticsTool.h"

namespace tarvik {

class AnalyticsManager {
 public:
  static void Init();
  static void OnGameStart(GameModeType gameModeType);
  static void OnGameEnd(GameModeType gameModeType, int score);
  static void OnRetry();
  static void OnShowLeaderboard();
  static void OnPowerUpPurchased(PowerUpType powerUpType);
  static void OnOpenStore(const std::string& originScreenName);
  static void OnGoalComplete(int goalId, GoalType goalType);

  // Custom-event, cloud, design-event.
  static const std::array<IAnalyticsTool*, 3>& GetTools();
  // Puts other tools in place (tests); RestoreTools puts the real ones back.
  static void SetToolsForTests(std::array<IAnalyticsTool*, 3> tools);
  static void RestoreTools();
};

}  // namespace tarvik
