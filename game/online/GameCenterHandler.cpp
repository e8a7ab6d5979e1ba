#include "online/GameCenterHandler.h"

namespace tarvik {

using engine::platform::LocalProfileService;

GameCenterHandler::~GameCenterHandler() { *alive = false; }

void GameCenterHandler::Login(ISocialLoginHandler* handler) {
  loginHandler = handler;
  LocalProfileService::Authenticate([this, alive = alive](bool success) {
    if (*alive) OnAuthenticated(success);
  });
}

void GameCenterHandler::OnAuthenticated(bool success) {
  ISocialLoginHandler* handler = loginHandler;
  if (!handler) return;
  loginHandler = nullptr;
  if (success) handler->OnSocialLoginComplete();
  else handler->OnSocialLoginFail();
}

bool GameCenterHandler::IsLoggedIn() { return LocalProfileService::IsAuthenticated(); }
std::string GameCenterHandler::GetPlayerId() { return LocalProfileService::PlayerId(); }
std::string GameCenterHandler::GetPlayerName() { return LocalProfileService::DisplayName(); }
std::shared_ptr<const ProfilePicture> GameCenterHandler::GetProfilePicture() { return LocalProfileService::Picture(); }

}  // namespace tarvik
