/*
 * Maps a platform to its display name; the switch has no default, so numbers outside the
 * enumeration end as none, like Unknown.
 */
#include "online/SocialPlatformExtension.h"

namespace tarvik {

std::optional<std::string> SocialPlatformExtension::GetName(SocialPlatform platform) {
  switch (platform) {
    case SocialPlatform::GooglePlayGames: return "Google Play Games";
    case SocialPlatform::GameCenter: return "Game Center";
    case SocialPlatform::Unknown: break;
  }
  return std::nullopt;
}

}  // namespace tarvik
