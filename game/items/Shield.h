#pragma once
// The shield in the sky; its collection plays the shield sound.
#include "items/Powerup.h"

namespace tarvik {

class Shield : public Powerup {
 public:
  void PlayCollectAnimation() override;
  PowerUpType GetPowerUpType() const override { return PowerUpType::SHIELD; }
};

}  // namespace tarvik
