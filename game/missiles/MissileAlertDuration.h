#pragma once
#include <cstdint>

namespace tarvik {

enum class MissileAlertDuration : int32_t {
  FAST = 1,
  DEFAULT = 2,
  SLOW = 3,
};

// Seconds the alert blinks for; unknown values blink for the default time.
inline constexpr float GetMissileAlertSeconds(MissileAlertDuration duration) {
  switch (duration) {
    case MissileAlertDuration::FAST: return 1.5f;
    case MissileAlertDuration::SLOW: return 2.5f;
    default: return 2.0f;
  }
}

}  // namespace tarvik
