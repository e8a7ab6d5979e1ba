#pragma once
// The free power-up of a rewarded video: one of a random kind, then the bonus waits its delay.
#include "economy/PowerUpStoreItem.h"

namespace tarvik {

class PromotionalPowerUpStoreItem : public PowerUpStoreItem {
 public:
  PromotionalPowerUpStoreItem(const std::string& nameStem, PowerUpType powerUpType);

  // Restarts the power-up bonus timer and adds one power-up of a random kind, never RANDOM itself.
  void AddPowerUpToInventory() override;
};

}  // namespace tarvik
