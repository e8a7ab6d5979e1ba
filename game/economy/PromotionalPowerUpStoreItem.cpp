/*
 * Fixes the price at zero and the currency to ADVERTISEMENT, so the inherited purchase neither
 * checks nor charges the wallet, and overrides only the step that grants the power-up.
 */
#include "economy/PromotionalPowerUpStoreItem.h"

#include "economy/AdvertisementBonusManager.h"
#include "items/InventoryManager.h"
#include "items/PowerUpTypeHelper.h"

namespace tarvik {

PromotionalPowerUpStoreItem::PromotionalPowerUpStoreItem(const std::string& nameStem, PowerUpType powerUpType)
    : PowerUpStoreItem(nameStem, Decimal(), Currency::ADVERTISEMENT, powerUpType) {}

void PromotionalPowerUpStoreItem::AddPowerUpToInventory() {
  AdvertisementBonusManager::OnPowerUpBonusCollected();
  InventoryManager::Add(PowerUpTypeHelper::GetRandom(false), 1);
}

}  // namespace tarvik
