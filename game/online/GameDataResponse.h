#pragma once
// The player-data reply: only the player (service id and name) is kept. The reply's wallet and
// energy are not read (the game's balances live in its own store, never in a reply's copy).
// A body without a well-formed "player" decodes to nothing (IsDecoded() false).
#include <optional>

#include "HTTPRequester/BaseHTTPResponseDecorator.h"
#include "flight/PlayerData.h"

namespace tarvik {

class GameDataResponse : public Com::Quenlow::Networking::Response::BaseHTTPResponseDecorator {
 public:
  explicit GameDataResponse(Com::Quenlow::Networking::Response::HTTPResponse response);

  const std::optional<PlayerData>& GetPlayerData() const { return playerData; }

 protected:
  bool Init(const std::string& rawData) override;

 private:
  std::optional<PlayerData> playerData;
};

}  // namespace tarvik
