#pragma once
// Connects the game to its leaderboard service: the score of a finished survival run and the
// aircraft the player chooses or buys in the store go to the service while the player is logged
// in to the social platform, with the platform's identity.
namespace tarvik {

class OnlineServices {
 public:
  // Installs the score manager's leaderboard sender and the store's aircraft observer.
  static void Install();
  static void Uninstall();
};

}  // namespace tarvik
