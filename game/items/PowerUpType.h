#pragma once
// The power-up kinds. The numbers are stored and sent as they are; there is no kind 5.
#include <array>
#include <cstdint>
#include <string>

namespace tarvik {

enum class PowerUpType : int32_t {
  EXPLOSIVE = 1,
  SHIELD = 2,
  SPEED_UP = 3,
  SLOW_DOWN = 4,
  GHOST = 6,
  RANDOM = 100,
};

// Every member in value order.
inline constexpr std::array<PowerUpType, 6> kPowerUpTypes = {
    PowerUpType::EXPLOSIVE, PowerUpType::SHIELD, PowerUpType::SPEED_UP,
    PowerUpType::SLOW_DOWN, PowerUpType::GHOST,  PowerUpType::RANDOM,
};

// The member name ("SPEED_UP"); a value outside the enumeration gives its number.
inline std::string PowerUpTypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return "EXPLOSIVE";
    case PowerUpType::SHIELD: return "SHIELD";
    case PowerUpType::SPEED_UP: return "SPEED_UP";
    case PowerUpType::SLOW_DOWN: return "SLOW_DOWN";
    case PowerUpType::GHOST: return "GHOST";
    case PowerUpType::RANDOM: return "RANDOM";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace tarvik
