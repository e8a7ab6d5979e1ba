#pragma once
#include "online/LocalPlayerSocialHandler.h"

namespace tarvik {

class GooglePlayGamesHandler : public LocalPlayerSocialHandler {
 public:
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GooglePlayGames; }
  // Builds the default client configuration, starts the platform client and makes it active.
  void Init() override;
  bool IsInitialized() override { return initialized; }
  bool IsLoggedIn() override;

 private:
  engine::platform::ProfileClientConfiguration config;
  bool initialized = false;
};

}  // namespace tarvik
