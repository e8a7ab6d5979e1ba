#pragma once
// The speed-up in the sky.
#include "items/Powerup.h"

namespace tarvik {

class SpeedUp : public Powerup {
 public:
  void PlayCollectAnimation() override {}
  PowerUpType GetPowerUpType() const override { return PowerUpType::SPEED_UP; }
};

}  // namespace tarvik
