/*
 * Turns the JSON reply for a verified board into typed fields, refusing the whole body if its
 * mode, rows or day are malformed. Init() parses into locals and assigns the members last, so a
 * refused body leaves them at their defaults.
 */
#include "online/VerifiedLeaderboardResponse.h"

#include "HTTPRequester/JsonReader.h"
#include "online/LeaderboardResponse.h"

namespace tarvik {

namespace json = Com::Quenlow::Networking::Response;

VerifiedLeaderboardResponse::VerifiedLeaderboardResponse(json::HTTPResponse response)
    : BaseHTTPResponseDecorator(std::move(response)) {
  // Called here because a virtual call made from the base constructor would not reach this class's
  // Init().
  Decode();
}

bool VerifiedLeaderboardResponse::Init(const std::string& rawData) {
  const auto body = json::ParseJson(rawData);
  if (!body || !body->is_object()) return false;
  const auto mode = json::IntMember(*body, "gameModeId");
  std::vector<LeaderboardItem> rows;
  if (!mode || !LeaderboardResponse::ReadItems(*body, "leaderboardItems", rows)) return false;
  uint32_t day = 0;
  if (json::Member(*body, "dailyDay")) {
    const auto d = json::IntMember(*body, "dailyDay");
    if (!d || *d < 0) return false;
    day = static_cast<uint32_t>(*d);
  }
  std::optional<PlayerRun> run;
  // The player's own run is optional, and a malformed one only loses the mark, never the board.
  if (const nlohmann::json* p = json::Member(*body, "playerRun"); p && p->is_object()) {
    const auto id = json::IntMember(*p, "runId");
    const auto status = json::StringMember(*p, "status");
    const auto score = json::IntMember(*p, "score");
    // A run with id 7 and status "pending" but no score becomes PlayerRun{7, "pending", 0}.
    if (id && status) run = PlayerRun{*id, *status, score.value_or(0)};
  }
  gameModeId = *mode;
  dailyDay = day;
  items = std::move(rows);
  playerRun = std::move(run);
  return true;
}

}  // namespace tarvik
