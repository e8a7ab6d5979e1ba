#pragma once
// The explosive in the sky.
#include "items/Powerup.h"

namespace tarvik {

class Explosive : public Powerup {
 public:
  void PlayCollectAnimation() override {}
  PowerUpType GetPowerUpType() const override { return PowerUpType::EXPLOSIVE; }
};

}  // namespace tarvik
