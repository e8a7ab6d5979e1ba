/*
 * Forwards login and player data to the local profile service.
 */
#include "online/LocalPlayerSocialHandler.h"

namespace tarvik {

using engine::platform::LocalProfileService;

// The pending callback holds its own share of the flag, so it can read false after this object is
// gone.
LocalPlayerSocialHandler::~LocalPlayerSocialHandler() { *alive = false; }

void LocalPlayerSocialHandler::Login(ISocialLoginHandler* handler) {
  loginHandler = handler;
  LocalProfileService::Authenticate([this, alive = alive](bool success) {
    if (*alive) OnAuthenticated(success);
  });
}

void LocalPlayerSocialHandler::OnAuthenticated(bool success) {
  // Cleared before reporting, so the handler can start a new login from within its answer without
  // losing it.
  ISocialLoginHandler* handler = loginHandler;
  if (!handler) return;
  loginHandler = nullptr;
  if (success) handler->OnSocialLoginComplete();
  else handler->OnSocialLoginFail();
}

std::string LocalPlayerSocialHandler::GetPlayerId() { return LocalProfileService::PlayerId(); }
std::string LocalPlayerSocialHandler::GetPlayerName() { return LocalProfileService::DisplayName(); }
std::shared_ptr<const ProfilePicture> LocalPlayerSocialHandler::GetProfilePicture() {
  return LocalProfileService::Picture();
}

}  // namespace tarvik
