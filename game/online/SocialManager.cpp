/*
 * Forwards social calls to a single adapter kept in a function-local static, and gives a neutral
 * answer when no adapter is set. The adapter comes either from Init(), which builds it for the
 * stored device platform, or from SetHandler(). Setting the platform only stores a value, so it
 * has to happen before Init() to influence which adapter is built.
 */
#include "online/SocialManager.h"

#include "engine/Log.h"
#include "online/GameCenterHandler.h"
#include "online/GooglePlayGamesHandler.h"

namespace tarvik {
namespace {
std::unique_ptr<ISocialIntegrationHandler>& Handler() {
  static std::unique_ptr<ISocialIntegrationHandler> handler;
  return handler;
}
SocialPlatform& DevicePlatform() {
  static SocialPlatform platform = SocialPlatform::GooglePlayGames;
  return platform;
}
}  // namespace

void SocialManager::Init() {
  // Any platform other than GameCenter, Unknown included, gets the Google Play Games adapter. A
  // second Init() destroys the previous adapter.
  if (DevicePlatform() == SocialPlatform::GameCenter) Handler() = std::make_unique<GameCenterHandler>();
  else Handler() = std::make_unique<GooglePlayGamesHandler>();
  Handler()->Init();
}

void SocialManager::SetDevicePlatform(SocialPlatform platform) { DevicePlatform() = platform; }

void SocialManager::ResetForTests() {
  Handler().reset();
  DevicePlatform() = SocialPlatform::GooglePlayGames;
}

bool SocialManager::IsInitialized() { return Handler() && Handler()->IsInitialized(); }
bool SocialManager::IsLoggedIn() { return Handler() && Handler()->IsLoggedIn(); }

void SocialManager::Login(ISocialLoginHandler* loginHandler) {
  if (!Handler()) {
    engine::Log::Warning("[SocialManager]: {Login} Plataforma NÃO suportada.");
    return;
  }
  Handler()->Login(loginHandler);
}

void SocialManager::LoginQuietly(ISocialLoginHandler* loginHandler) {
  if (!Handler()) {
    engine::Log::Warning("[SocialManager]: {Login} Plataforma NÃO suportada.");
    return;
  }
  Handler()->LoginQuietly(loginHandler);
}

std::string SocialManager::GetPlayerId() { return Handler() ? Handler()->GetPlayerId() : std::string(); }
std::string SocialManager::GetPlayerName() { return Handler() ? Handler()->GetPlayerName() : std::string(); }
std::shared_ptr<const ProfilePicture> SocialManager::GetProfilePicture() {
  return Handler() ? Handler()->GetProfilePicture() : nullptr;
}

SocialPlatform SocialManager::GetSocialPlatform() {
  return Handler() ? Handler()->GetSocialPlatform() : SocialPlatform::GooglePlayGames;
}

std::optional<ProfilePictureSprite> SocialManager::GetProfilePictureSprite() {
  auto picture = GetProfilePicture();
  if (!picture) return std::nullopt;
  ProfilePictureSprite sprite;
  // The sprite shares ownership of the picture, so the texture stays valid after the adapter is
  // replaced.
  sprite.texture = picture;
  sprite.width = static_cast<float>(picture->width);
  sprite.height = static_cast<float>(picture->height);
  return sprite;
}

// Unlike Init(), this does not call Init() on the new adapter.
void SocialManager::SetHandler(std::unique_ptr<ISocialIntegrationHandler> handler) { Handler() = std::move(handler); }
// The pointer is borrowed: Init(), SetHandler() and ResetForTests() destroy the adapter behind it.
ISocialIntegrationHandler* SocialManager::GetHandler() { return Handler().get(); }

}  // namespace tarvik
