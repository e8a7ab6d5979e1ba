/*
 * Adds ownership to the game-paid purchase, with the owned flag kept in PrefsManager under id and
 * name. An owned item goes straight to Complete; an unowned one must first pass
 * BuyWithoutCompleting, whose refusal has already answered through CheckBalance, so DoPurchase
 * adds nothing.
 */
#include "economy/NonConsumableStoreItem.h"

#include "persistence/PrefsManager.h"

namespace tarvik {

NonConsumableStoreItem::NonConsumableStoreItem(const std::string& nameStem, int id, Decimal price, Currency currency,
                                               StoreSection section)
    : GameStoreItem(nameStem, price, currency, section, false), id(id) {}

bool NonConsumableStoreItem::IsAlreadyPurchased() const { return PrefsManager::IsNonConsumableAlreadyPurchased(id, name); }

void NonConsumableStoreItem::SetPurchasedFlag() const { PrefsManager::SetNonConsumablePurchasedFlag(id, name); }

bool NonConsumableStoreItem::BuyWithoutCompleting() {
  if (!CheckBalance("DoPurchase")) return false;
  SetPurchasedFlag();
  Charge();
  return true;
}

void NonConsumableStoreItem::DoPurchase() {
  if (!IsAlreadyPurchased() && !BuyWithoutCompleting()) return;
  Complete();
}

}  // namespace tarvik
