#pragma once
#include <optional>
#include <string>

#include "online/SocialPlatform.h"

namespace tarvik {

class SocialPlatformExtension {
 public:
  // "Google Play Games", "Game Center", none otherwise.
  static std::optional<std::string> GetName(SocialPlatform platform);
  static int GetId(SocialPlatform platform) { return static_cast<int>(platform); }
};

}  // namespace tarvik
