#pragma once
// The verified board's reply ("GET runs/leaderboard"): the mode, the day of a daily board, the
// rows ranked by their places, and, when the service was asked for a player, that player's latest
// run on the board (its id, "pending", "verified" or "refused", and its score). A body of another
// shape decodes to nothing (IsDecoded() false, no rows).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HTTPRequester/BaseHTTPResponseDecorator.h"
#include "online/LeaderboardItem.h"

namespace tarvik {

struct PlayerRun {
  int runId = 0;
  std::string status;
  int score = 0;
};

class VerifiedLeaderboardResponse : public Com::Quenlow::Networking::Response::BaseHTTPResponseDecorator {
 public:
  explicit VerifiedLeaderboardResponse(Com::Quenlow::Networking::Response::HTTPResponse response);

  int GetGameModeId() const { return gameModeId; }
  uint32_t GetDailyDay() const { return dailyDay; }
  const std::vector<LeaderboardItem>& GetItems() const { return items; }
  const std::optional<PlayerRun>& GetPlayerRun() const { return playerRun; }

 protected:
  bool Init(const std::string& rawData) override;

 private:
  int gameModeId = 0;
  uint32_t dailyDay = 0;
  std::vector<LeaderboardItem> items;
  std::optional<PlayerRun> playerRun;
};

}  // namespace tarvik
