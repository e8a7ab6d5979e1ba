#pragma once
// The iOS adapter: on this build it never initialises, so every login answers "unavailable".
#include "online/ISocialIntegrationHandler.h"

namespace tarvik {

class GameCenterHandler : public ISocialIntegrationHandler {
 public:
  ~GameCenterHandler() override;
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GameCenter; }
  void Init() override {}
  bool IsInitialized() override { return false; }
  void Login(ISocialLoginHandler* loginHandler) override;
  bool IsLoggedIn() override;
  std::string GetPlayerId() override;
  std::string GetPlayerName() override;
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override;

 private:
  void OnAuthenticated(bool success);
  ISocialLoginHandler* loginHandler = nullptr;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tarvik
