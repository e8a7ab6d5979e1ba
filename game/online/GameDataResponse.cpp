/*
 * Decodes a player-data reply into an optional player, which stays empty when the id or name is
 * missing.
 */
#include "online/GameDataResponse.h"

#include "HTTPRequester/JsonReader.h"

namespace tarvik {

namespace json = Com::Quenlow::Networking::Response;

GameDataResponse::GameDataResponse(json::HTTPResponse response) : BaseHTTPResponseDecorator(std::move(response)) {
  // Called from this constructor because a virtual call made during the base constructor would not
  // reach this class's Init.
  Decode();
}

bool GameDataResponse::Init(const std::string& rawData) {
  const auto body = json::ParseJson(rawData);
  if (!body) return false;
  const nlohmann::json* player = json::Member(*body, "player");
  if (!player) return false;
  const auto id = json::IntMember(*player, "id");
  const auto name = json::StringMember(*player, "name");
  if (!id || !name) return false;
  playerData.emplace(*id, *name);
  return true;
}

}  // namespace tarvik
