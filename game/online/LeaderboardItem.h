#pragma once
// One row of a leaderboard: its 1-based position in its list, the service's player, the score and
// the aircraft they fly.
#include <string>
#include <utility>

namespace tarvik {

class LeaderboardItem {
 public:
  LeaderboardItem(int rankingPosition, int playerId, std::string playerName, int score, int aircraftId)
      : rankingPosition(rankingPosition),
        playerId(playerId),
        playerName(std::move(playerName)),
        score(score),
        aircraftId(aircraftId) {}

  int GetRankPosition() const { return rankingPosition; }
  int GetPlayerId() const { return playerId; }
  const std::string& GetPlayerName() const { return playerName; }
  int GetScore() const { return score; }
  int GetAircraftId() const { return aircraftId; }

 private:
  int rankingPosition;
  int playerId;
  std::string playerName;
  int score;
  int aircraftId;
};

}  // namespace tarvik
