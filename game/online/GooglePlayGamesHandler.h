#pragma once
#include "online/ISocialIntegrationHandler.h"

namespace tarvik {

class GooglePlayGamesHandler : public ISocialIntegrationHandler {
 public:
  ~GooglePlayGamesHandler() override;
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GooglePlayGames; }
  // Builds the default client configuration, starts the platform client and makes it active.
  void Init() override;
  bool IsInitialized() override { return initialized; }
  // One answer per authentication; a second login before it shares the first answer.
  void Login(ISocialLoginHandler* loginHandler) override;
  bool IsLoggedIn() override;
  std::string GetPlayerId() override;
  std::string GetPlayerName() override;
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override;

 private:
  void OnAuthenticated(bool success);

  engine::platform::ProfileClientConfiguration config;
  ISocialLoginHandler* loginHandler = nullptr;
  bool initialized = false;
  // Cleared by the destructor: an answer for a handler that is gone is dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tarvik
