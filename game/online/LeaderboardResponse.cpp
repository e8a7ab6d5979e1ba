/*
 * Decodes a leaderboard reply into a mode and two ranked lists. The constructor starts the
 * decoding, and Init has ReadItems turn each array into rows before it stores a result.
 */
#include "online/LeaderboardResponse.h"

#include "HTTPRequester/JsonReader.h"

namespace tarvik {

namespace json = Com::Quenlow::Networking::Response;

bool LeaderboardResponse::ReadItems(const nlohmann::json& body, const char* member, std::vector<LeaderboardItem>& out) {
  const nlohmann::json* list = json::Member(body, member);
  if (!list || !list->is_array()) return false;
  out.reserve(list->size());
  int position = 0;
  for (const nlohmann::json& entry : *list) {
    const nlohmann::json* player = json::Member(entry, "player");
    if (!player) return false;
    const auto id = json::IntMember(*player, "id");
    const auto name = json::StringMember(*player, "name");
    const auto score = json::IntMember(entry, "score");
    const auto aircraftId = json::IntMember(entry, "aircraftId");
    if (!id || !name || !score || !aircraftId) return false;
    // Incremented before use, so the first row gets position 1 and the third gets 3.
    out.emplace_back(++position, *id, *name, *score, *aircraftId);
  }
  return true;
}

LeaderboardResponse::LeaderboardResponse(json::HTTPResponse response) : BaseHTTPResponseDecorator(std::move(response)) {
  Decode();
}

bool LeaderboardResponse::Init(const std::string& rawData) {
  const auto body = json::ParseJson(rawData);
  if (!body || !body->is_object()) return false;
  const auto mode = json::IntMember(*body, "gameModeId");
  // Filled as locals because ReadItems can fail halfway: with a good global list and a bad weekly
  // row, the members still keep their empty defaults.
  std::vector<LeaderboardItem> global, weekly;
  if (!mode || !ReadItems(*body, "leaderboardItems", global) || !ReadItems(*body, "weeklyLeaderboardItems", weekly)) {
    return false;
  }
  gameModeId = *mode;
  globalItems = std::move(global);
  weeklyItems = std::move(weekly);
  return true;
}

}  // namespace tarvik
