#pragma once
// A third social network that no flow of the game creates.
#include <string>

namespace tarvik {

class FacebookLeaderboardIntegrator {
 public:
  explicit FacebookLeaderboardIntegrator(std::string parentScreenName) : parentScreenName(std::move(parentScreenName)) {}
  void LoginWithFacebook() {}
  void ShowLeaderboard() {}
  void OnFacebookForPublishLoginComplete(bool) {}
  void OnSaveScoreComplete(bool) {}
  // Both hide "Loading" and show the parent screen.
  void OnFacebookForReadLoginComplete(bool success);
  void OnFacebookLoginCancel();

 private:
  std::string parentScreenName;
};

}  // namespace tarvik
