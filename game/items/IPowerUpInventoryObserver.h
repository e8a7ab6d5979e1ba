#pragma once
// Follows the power-up stock (in-game buttons, power-up displays).
#include "items/PowerUpType.h"

namespace tarvik {

class IPowerUpInventoryObserver {
 public:
  virtual ~IPowerUpInventoryObserver() = default;
  virtual void OnPowerUpAmountChange(PowerUpType powerUpType, int amount) = 0;
};

}  // namespace tarvik
