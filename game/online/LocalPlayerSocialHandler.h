#pragma once
// What the platform adapters standing on the engine's local-player record share: the login answer
// and the player's id, name and picture.
#include <memory>
#include <string>

#include "online/ISocialIntegrationHandler.h"

namespace tarvik {

class LocalPlayerSocialHandler : public ISocialIntegrationHandler {
 public:
  ~LocalPlayerSocialHandler() override;
  // One answer per authentication; a second login before it shares the first answer.
  void Login(ISocialLoginHandler* loginHandler) override;
  void LoginQuietly(ISocialLoginHandler* loginHandler) override;
  std::string GetPlayerId() override;
  std::string GetPlayerName() override;
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override;

 protected:
  ISocialLoginHandler* loginHandler = nullptr;

 private:
  void Authenticate(ISocialLoginHandler* handler, bool mayAsk);
  void OnAuthenticated(bool success);
  // Cleared by the destructor: an answer for a handler that is gone is dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tarvik
