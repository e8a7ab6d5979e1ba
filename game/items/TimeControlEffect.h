#pragma once
// Slow-down: 10 s of slow motion for every time-controlled object (the missiles).
#include "items/PowerupEffect.h"

namespace tarvik {

class TimeControlEffect : public PowerupEffect {
 public:
  static constexpr float DURATION = 10.0f;
  TimeControlEffect() : PowerupEffect(DURATION, PowerUpType::SLOW_DOWN) {}
  void Apply() override;
  void Stop() override;
};

}  // namespace tarvik
