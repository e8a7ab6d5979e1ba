#pragma once
// Ghost: for 30 s missiles pass through the aircraft (the "Player" and "Missile" layers ignore
// each other).
#include "items/PowerupEffect.h"

namespace tarvik {

class GhostPowerUpEffect : public PowerupEffect {
 public:
  static constexpr float DURATION = 30.0f;
  GhostPowerUpEffect() : PowerupEffect(DURATION, PowerUpType::GHOST) {}
  void Apply() override;
  void Stop() override;
};

}  // namespace tarvik
