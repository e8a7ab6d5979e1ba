/*
 * Writes each report to the "cloud-analytics" sink as an event name with a parameters object. Log
 * looks the sink up on every call, so no handler depends on an earlier Init.
 */
#include "services/FirebaseAnalyticsTool.h"

#include <cstdint>

#include "engine/platform/AnalyticsSink.h"

namespace tarvik {
namespace {

using nlohmann::json;

// Without parameters the record holds an empty object, not null.
void Log(const std::string& event, json parameters = json::object()) {
  engine::platform::AnalyticsSink::Get("cloud-analytics").Write({{"event", event}, {"parameters", std::move(parameters)}});
}

}  // namespace

void FirebaseAnalyticsTool::OnGameStart(GameModeType m) { Log("gameStart", {{"gameModeType", GameModeTypeName(m)}}); }

void FirebaseAnalyticsTool::OnGameEnd(GameModeType m, int score) {
  Log("gameComplete", {{"gameModeType", GameModeTypeName(m)}, {"score", static_cast<int64_t>(score)}});
}

void FirebaseAnalyticsTool::OnRetry() { Log("retry"); }
void FirebaseAnalyticsTool::OnShowLeaderboard() { Log("openLeaderboard"); }
// The power-up goes by name here, so reordering its enum leaves these events unchanged.
void FirebaseAnalyticsTool::OnPowerUpPurchased(PowerUpType p) { Log("powerUpPurchased", {{"powerUpType", PowerUpTypeName(p)}}); }
void FirebaseAnalyticsTool::OnOpenStore(const std::string& origin) { Log("openStore", {{"from", origin}}); }
// The goal's number is dropped; only its type is reported.
void FirebaseAnalyticsTool::OnGoalComplete(int, GoalType g) { Log("goalComplete", {{"goalType", GoalTypeName(g)}}); }

}  // namespace tarvik
