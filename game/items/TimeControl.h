#pragma once
// The slow motion in the sky; its collection plays the time-control sound.
#include "items/Powerup.h"

namespace tarvik {

class TimeControl : public Powerup {
 public:
  void PlayCollectAnimation() override;
  PowerUpType GetPowerUpType() const override { return PowerUpType::SLOW_DOWN; }
};

}  // namespace tarvik
