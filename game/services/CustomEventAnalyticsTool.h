/*
 * Declares the tool that reports through free-form event names, kept here as constants and used by
 * the handlers in the source file.
 */
#pragma once
// Named events with a dictionary of values.
#include "services/IAnalyticsTool.h"

namespace tarvik {

class CustomEventAnalyticsTool : public IAnalyticsTool {
 public:
  // These texts are written out as the event names, spaces and capitals included, so editing one
  // splits its events from those already recorded. Being inline, they need no separate definition.
  static inline const std::string GAME_START_EVENT = "game start";
  static inline const std::string GAME_END_EVENT = "game end";
  static inline const std::string RETRY_EVENT = "retry";
  static inline const std::string SHOW_LEADERBOARD_EVENT = "show leaderboard";
  static inline const std::string POWER_UP_PURCHASED_EVENT = "powerUp purchased";
  static inline const std::string OPEN_STORE_EVENT = "open store";
  static inline const std::string GOAL_COMPLETE_EVENT = "goal complete";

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
