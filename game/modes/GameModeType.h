#pragma once
// The game modes. The numbers are the web API's "gameModeId"; analytics sends the member names.
#include <cstdint>
#include <string>

namespace tarvik {

enum class GameModeType : int32_t {
  SURVIVAL = 1,
  CAMPAIGN = 2,
  // The daily challenge: a survival run on the day's shared stream (verified boards only).
  DAILY = 3,
};

// The member name ("SURVIVAL"); a value outside the enumeration gives its number.
inline std::string GameModeTypeName(GameModeType type) {
  switch (type) {
    case GameModeType::SURVIVAL: return "SURVIVAL";
    case GameModeType::CAMPAIGN: return "CAMPAIGN";
    case GameModeType::DAILY: return "DAILY";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace tarvik
