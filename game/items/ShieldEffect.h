#pragma once
// Shield: absorbs one hit for 45 s.
#include "items/PowerupEffect.h"

namespace tarvik {

class ShieldEffect : public PowerupEffect {
 public:
  static constexpr float DURATION = 45.0f;
  ShieldEffect() : PowerupEffect(DURATION, PowerUpType::SHIELD) {}
  void Apply() override;
  void Stop() override;
};

}  // namespace tarvik
