#pragma once
// Static facade over the one social platform adapter.
#include <memory>
#include <optional>
#include <string>

#include "online/ISocialIntegrationHandler.h"

namespace tarvik {

// A sprite covering a whole picture: rectangle (0, 0)-(width, height), pivot (0, 0).
struct ProfilePictureSprite {
  std::shared_ptr<const ProfilePicture> texture;
  float x = 0, y = 0, width = 0, height = 0;
  float pivotX = 0, pivotY = 0;
};

class SocialManager {
 public:
  static bool IsSupported() { return true; }
  // Creates the device platform's adapter (the Android one) and initialises it.
  static void Init();
  static bool IsInitialized();
  static bool IsLoggedIn();
  // Without an adapter: warning, nothing else.
  static void Login(ISocialLoginHandler* loginHandler);
  static void LoginQuietly(ISocialLoginHandler* loginHandler);
  // Empty without an adapter.
  static std::string GetPlayerId();
  static std::string GetPlayerName();
  static std::shared_ptr<const ProfilePicture> GetProfilePicture();
  // GooglePlayGames without an adapter.
  static SocialPlatform GetSocialPlatform();
  static std::optional<ProfilePictureSprite> GetProfilePictureSprite();

  // The device's platform, which Init builds the adapter for: GooglePlayGames (this build's) or
  // GameCenter.
  static void SetDevicePlatform(SocialPlatform platform);
  // Uses `handler` as the adapter (tests, other platforms); none drops it.
  static void SetHandler(std::unique_ptr<ISocialIntegrationHandler> handler);
  static ISocialIntegrationHandler* GetHandler();
  // No handler and the default device platform, as before Init.
  static void ResetForTests();
};

}  // namespace tarvik
