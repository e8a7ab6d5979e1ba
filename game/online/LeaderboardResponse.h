#pragma once
// The leaderboard reply: the game mode, the global list and this week's list. Positions are the
// rows' places in their arrays. A body that is not exactly that shape (not JSON, a member missing
// or of another type, a row without its player) decodes to nothing: IsDecoded() is false and
// both lists are empty, and the callers treat it as a failed load.
#include <vector>

#include "HTTPRequester/BaseHTTPResponseDecorator.h"
#include "online/LeaderboardItem.h"

namespace tarvik {

class LeaderboardResponse : public Com::Quenlow::Networking::Response::BaseHTTPResponseDecorator {
 public:
  explicit LeaderboardResponse(Com::Quenlow::Networking::Response::HTTPResponse response);

  int GetGameModeId() const { return gameModeId; }
  const std::vector<LeaderboardItem>& GetGlobalItems() const { return globalItems; }
  const std::vector<LeaderboardItem>& GetWeeklyItems() const { return weeklyItems; }

  // The rows of the array `member` of `body`, ranked by their places; false (and `out` partly
  // filled) when the member is missing or any row is malformed.
  static bool ReadItems(const nlohmann::json& body, const char* member, std::vector<LeaderboardItem>& out);

 protected:
  bool Init(const std::string& rawData) override;

 private:
  int gameModeId = 0;
  std::vector<LeaderboardItem> globalItems;
  std::vector<LeaderboardItem> weeklyItems;
};

}  // namespace tarvik
