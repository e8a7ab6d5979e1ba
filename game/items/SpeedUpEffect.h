#pragma once
// Speed-up: 2 units per second faster for 15 s, the camera a little further out.
#include "items/PowerupEffect.h"

namespace tarvik {

class SpeedUpEffect : public PowerupEffect {
 public:
  static constexpr float DURATION = 15.0f;
  static constexpr int SPEED_UP_BONUS = 2;

  SpeedUpEffect() : PowerupEffect(DURATION, PowerUpType::SPEED_UP) {}
  void Apply() override;
  void Stop() override;

 private:
  float defaultSpeed = 0.0f;
  bool applied = false;
};

}  // namespace tarvik
