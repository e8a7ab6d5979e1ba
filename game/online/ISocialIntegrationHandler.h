#pragma once
// The adapter over the device's social gaming platform.
#include <memory>
#include <string>

#include "engine/platform/LocalProfileService.h"
#include "online/ISocialLoginHandler.h"
#include "online/SocialPlatform.h"

namespace tarvik {

using ProfilePicture = engine::platform::ProfilePicture;

class ISocialIntegrationHandler {
 public:
  virtual ~ISocialIntegrationHandler() = default;
  virtual SocialPlatform GetSocialPlatform() = 0;
  virtual void Init() = 0;
  virtual bool IsInitialized() = 0;
  virtual void Login(ISocialLoginHandler* loginHandler) = 0;
  // A login that shows nothing: signs in a player who already has an account on this device, and
  // answers "failed" otherwise (the start-up login, which must never stand before the first run).
  virtual void LoginQuietly(ISocialLoginHandler* loginHandler) { Login(loginHandler); }
  virtual bool IsLoggedIn() = 0;
  virtual std::string GetPlayerId() = 0;
  virtual std::string GetPlayerName() = 0;
  // None without a picture.
  virtual std::shared_ptr<const ProfilePicture> GetProfilePicture() = 0;
};

}  // namespace tarvik
