/*
 * Reads the login state from the local profile service, independently of IsInitialized.
 */
#include "online/GameCenterHandler.h"

namespace tarvik {

bool GameCenterHandler::IsLoggedIn() { return engine::platform::LocalProfileService::IsAuthenticated(); }

}  // namespace tarvik
