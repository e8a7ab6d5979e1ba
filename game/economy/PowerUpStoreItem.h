#pragma once
// A power-up for the inventory, paid in coins.
#include "economy/GameStoreItem.h"
#include "items/PowerUpType.h"

namespace tarvik {

class PowerUpStoreItem : public GameStoreItem {
 public:
  PowerUpStoreItem(const std::string& nameStem, Decimal price, Currency currency, PowerUpType powerUpType);

  std::string GetIcon() const override;
  // Checks the balance, adds the power-up, charges, completes, and reports a paid purchase.
  void DoPurchase() override;
  virtual void AddPowerUpToInventory();

  PowerUpType GetPowerUpType() const { return powerUpType; }

 protected:
  PowerUpType powerUpType;
};

}  // namespace tarvik
