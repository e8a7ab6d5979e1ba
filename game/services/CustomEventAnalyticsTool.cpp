/*
 * Turns the game's reports into records of a name plus a data object and writes them to the
 * "custom-events" sink. Each handler picks its event name from the header's constants and passes
 * its values to Send. Init ties the sink to the device's identifier.
 */
#include "services/CustomEventAnalyticsTool.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Device.h"

namespace tarvik {
namespace {

using nlohmann::json;

engine::platform::AnalyticsSink& Sink() { return engine::platform::AnalyticsSink::Get("custom-events"); }

// The default is an empty object, not null, so an event without values, such as a retry, still
// carries data as {}.
void Send(const std::string& name, json data = json::object()) { Sink().Write({{"name", name}, {"data", std::move(data)}}); }

}  // namespace

void CustomEventAnalyticsTool::Init() { Sink().SetUserId(engine::Device::GetUniqueIdentifier()); }

void CustomEventAnalyticsTool::OnGameStart(GameModeType m) { Send(GAME_START_EVENT, {{"gameModeType", GameModeTypeName(m)}}); }

void CustomEventAnalyticsTool::OnGameEnd(GameModeType m, int score) {
  Send(GAME_END_EVENT, {{"gameModeType", GameModeTypeName(m)}, {"score", score}});
}

void CustomEventAnalyticsTool::OnRetry() { Send(RETRY_EVENT); }
void CustomEventAnalyticsTool::OnShowLeaderboard() { Send(SHOW_LEADERBOARD_EVENT); }

void CustomEventAnalyticsTool::OnPowerUpPurchased(PowerUpType p) {
  // Sent as the enum's number, unlike modes and goals, which go by name; renumbering PowerUpType
  // would change the meaning of recorded events.
  Send(POWER_UP_PURCHASED_EVENT, {{"powerUpType", static_cast<int32_t>(p)}});
}

void CustomEventAnalyticsTool::OnOpenStore(const std::string& origin) { Send(OPEN_STORE_EVENT, {{"originScreenName", origin}}); }

void CustomEventAnalyticsTool::OnGoalComplete(int goalId, GoalType g) {
  Send(GOAL_COMPLETE_EVENT, {{"id", goalId}, {"type", GoalTypeName(g)}});
}

}  // namespace tarvik
