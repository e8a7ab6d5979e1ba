#pragma once
// Pictures of the leaderboard views with sample lists, no service needed: "Leaderboard" (a full
// weekly list), "Leaderboard:empty", "Leaderboard:loading", "Leaderboard:error" and
// "InGame:rival" (a run with its rival card), "Leaderboard:verified" and "Leaderboard:daily" (the
// verified boards, the player's own run marked pending).
#include <string>

namespace tarvik {

class LeaderboardGallery {
 public:
  static bool Handles(const std::string& name);
  static const char* const* Names(int* count);
  // Puts the view on; false (with a message) when its screen is not built.
  static bool Show(const std::string& name, std::string* error);
  // A sample reply body: `count` rows in the global and the weekly list, names in several scripts.
  static std::string SampleBody(int count);
};

}  // namespace tarvik
