#pragma once
#include <cstdint>

namespace tarvik {

// The integer values are sent to the web API as "gameModeId".
enum class GameModeType : int32_t {
  SURVIVAL = 1,
  CAMPAIGN = 2,
};

}  // namespace tarvik
