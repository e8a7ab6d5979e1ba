#include "economy/PowerUpStoreItem.h"

#include "items/InventoryManager.h"
#include "items/PowerUpTypeExtension.h"
#include "services/AnalyticsManager.h"

namespace tarvik {

PowerUpStoreItem::PowerUpStoreItem(const std::string& nameStem, Decimal price, Currency currency, PowerUpType powerUpType)
    : GameStoreItem(nameStem, price, currency, StoreSection::POWER_UP), powerUpType(powerUpType) {}

std::string PowerUpStoreItem::GetIcon() const { return PowerUpTypeExtension::GetSprite(powerUpType); }

void PowerUpStoreItem::AddPowerUpToInventory() { InventoryManager::Add(powerUpType, 1); }

void PowerUpStoreItem::DoPurchase() {
  if (!CheckBalance("DoPurchase")) return;
  // Granted before it is charged: a purchase cut short never takes the price without the power-up.
  AddPowerUpToInventory();
  Charge();
  const bool paid = GetPrice() > Decimal();
  const PowerUpType type = powerUpType;
  Complete();
  if (paid) AnalyticsManager::OnPowerUpPurchased(type);
}

}  // namespace tarvik
