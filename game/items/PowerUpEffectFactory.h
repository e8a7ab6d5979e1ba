#pragma once
// A fresh effect object for a power-up kind.
#include <memory>

#include "items/PowerUpType.h"
#include "items/PowerupEffect.h"

namespace tarvik {

class PowerUpEffectFactory {
 public:
  // Null (with a warning) for a kind without an effect, RANDOM included.
  static std::unique_ptr<PowerupEffect> CreatePowerUpEffect(PowerUpType type);
};

}  // namespace tarvik
