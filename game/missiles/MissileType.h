#pragma once
// The missile kinds; each template in the scene carries one.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik {

enum class MissileType : int32_t {
  TUTORIAL_MISSILE = 0,
  TARGET_FOLLOW = 1,
  STRAIGHT_MOVE = 2,
  LATITUDINAL_MOVE = 3,
  LONGITUDINAL_MOVEMENT = 4,
};

inline constexpr const char* MissileTypeName(MissileType type) {
  switch (type) {
    case MissileType::TUTORIAL_MISSILE: return "TUTORIAL_MISSILE";
    case MissileType::TARGET_FOLLOW: return "TARGET_FOLLOW";
    case MissileType::STRAIGHT_MOVE: return "STRAIGHT_MOVE";
    case MissileType::LATITUDINAL_MOVE: return "LATITUDINAL_MOVE";
    case MissileType::LONGITUDINAL_MOVEMENT: return "LONGITUDINAL_MOVEMENT";
  }
  return "UNKNOWN";
}

// Scene data names the kinds by their member names.
inline std::optional<MissileType> ParseMissileType(std::string_view name) {
  for (int i = 0; i <= 4; ++i) {
    auto t = static_cast<MissileType>(i);
    if (name == MissileTypeName(t)) return t;
  }
  return std::nullopt;
}

}  // namespace tarvik
