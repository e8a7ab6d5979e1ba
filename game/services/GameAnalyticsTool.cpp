/*
 * Writes reports to the "design-events" sink in two shapes: runs become progression records with a
 * status, and the other actions become design records with one id string. Values have no fields of
 * their own in a design record, so they are joined into the id with colons.
 */
#include "services/GameAnalyticsTool.h"

#include "engine/platform/AnalyticsSink.h"

namespace tarvik {
namespace {

using nlohmann::json;

engine::platform::AnalyticsSink& Sink() { return engine::platform::AnalyticsSink::Get("design-events"); }

void Design(const std::string& eventId) { Sink().Write({{"category", "design"}, {"eventId", eventId}}); }

}  // namespace

void GameAnalyticsTool::Init() { Sink().Write({{"category", "initialize"}}); }

void GameAnalyticsTool::OnGameStart(GameModeType m) {
  Sink().Write({{"category", "progression"}, {"status", "Start"}, {"progression01", GameModeTypeName(m)}});
}

void GameAnalyticsTool::OnGameEnd(GameModeType m, int score) {
  // Uses the same progression01 value as the start record, so the two can be paired by mode.
  Sink().Write({{"category", "progression"}, {"status", "Complete"}, {"progression01", GameModeTypeName(m)}, {"score", score}});
}

void GameAnalyticsTool::OnRetry() { Design("retry"); }
void GameAnalyticsTool::OnShowLeaderboard() { Design("openLeaderboard"); }
void GameAnalyticsTool::OnPowerUpPurchased(PowerUpType p) { Design("powerUpPurchased:" + PowerUpTypeName(p)); }
void GameAnalyticsTool::OnOpenStore(const std::string& origin) { Design("openStore:" + origin); }

// Goal 4 gives an id starting "goalComplete:goal4:", followed by the type's name.
void GameAnalyticsTool::OnGoalComplete(int goalId, GoalType g) {
  // The service's format "goalComplete:goal{0}:{1}".
  Design("goalComplete:goal" + std::to_string(goalId) + ":" + GoalTypeName(g));
}

}  // namespace tarvik
