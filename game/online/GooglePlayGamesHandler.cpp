/*
 * Starts the local profile service and activates it only if that succeeded; a player counts as
 * logged in once the client exists and is authenticated.
 */
#include "online/GooglePlayGamesHandler.h"

namespace tarvik {

using engine::platform::LocalProfileService;

void GooglePlayGamesHandler::Init() {
  config = engine::platform::ProfileClientConfiguration::Default();
  initialized = LocalProfileService::Initialize(config);
  if (initialized) LocalProfileService::Activate();
}

bool GooglePlayGamesHandler::IsLoggedIn() { return LocalProfileService::IsClientCreated() && LocalProfileService::IsAuthenticated(); }

}  // namespace tarvik
