#pragma once
// The social gaming platforms; the number is the web API's "socialPlatformId".
#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

enum class SocialPlatform : int32_t {
  Unknown = -1,
  GooglePlayGames = 1,
  GameCenter = 2,
};

}  // namespace tarvik
