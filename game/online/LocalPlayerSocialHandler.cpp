/*
 * Passes a login through to the engine's local profile service and its answer back to the waiting
 * handler. Login and LoginQuietly differ just in whether the service may ask the player.
 */
#include "online/LocalPlayerSocialHandler.h"

namespace tarvik {

using engine::platform::LocalProfileService;

LocalPlayerSocialHandler::~LocalPlayerSocialHandler() { *alive = false; }

void LocalPlayerSocialHandler::Login(ISocialLoginHandler* handler) { Authenticate(handler, true); }
void LocalPlayerSocialHandler::LoginQuietly(ISocialLoginHandler* handler) { Authenticate(handler, false); }

void LocalPlayerSocialHandler::Authenticate(ISocialLoginHandler* handler, bool mayAsk) {
  loginHandler = handler;
  LocalProfileService::Authenticate(
      [this, alive = alive](bool success) {
        if (*alive) OnAuthenticated(success);
      },
      mayAsk);
}

void LocalPlayerSocialHandler::OnAuthenticated(bool success) {
  ISocialLoginHandler* handler = loginHandler;
  if (!handler) return;
  // Cleared before the handler is told, so a new login started from within its callback is not
  // wiped afterwards.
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
