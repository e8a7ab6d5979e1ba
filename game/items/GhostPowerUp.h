#pragma once
// The ghost in the sky.
#include "items/Powerup.h"

namespace tarvik {

class GhostPowerUp : public Powerup {
 public:
  void PlayCollectAnimation() override {}
  PowerUpType GetPowerUpType() const override { return PowerUpType::GHOST; }
};

}  // namespace tarvik
