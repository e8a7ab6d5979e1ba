#include "online/GooglePlayGamesHandler.h"

namespace tarvik {

using engine::platform::LocalProfileService;

GooglePlayGamesHandler::~GooglePlayGamesHandler() { *alive = false; }

void GooglePlayGamesHandler::Init() {
  config = engine::platform::ProfileClientConfiguration::Default();
  initialized = LocalProfileService::Initialize(config);
  if (initialized) LocalProfileService::Activate();
}

void GooglePlayGamesHandler::Login(ISocialLoginHandler* handler) {
  loginHandler = handler;
  LocalProfileService::Authenticate([this, alive = alive](bool success) {
    if (*alive) OnAuthenticated(success);
  });
}

void GooglePlayGamesHandler::OnAuthenticated(bool success) {
  ISocialLoginHandler* handler = loginHandler;
  if (!handler) return;
  loginHandler = nullptr;
  if (success) handler->OnSocialLoginComplete();
  else handler->OnSocialLoginFail();
}

bool GooglePlayGamesHandler::IsLoggedIn() { return LocalProfileService::IsClientCreated() && LocalProfileService::IsAuthenticated(); }
std::string GooglePlayGamesHandler::GetPlayerId() { return LocalProfileService::PlayerId(); }
std::string GooglePlayGamesHandler::GetPlayerName() { return LocalProfileService::DisplayName(); }
std::shared_ptr<const ProfilePicture> GooglePlayGamesHandler::GetProfilePicture() { return LocalProfileService::Picture(); }

}  // namespace tarvik
