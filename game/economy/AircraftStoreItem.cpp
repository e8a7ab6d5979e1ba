/*
 * Sells an aircraft and makes it the current one, through the aircraft manager when one exists and
 * otherwise directly in the stored preferences.
 */
#include "economy/AircraftStoreItem.h"

#include "economy/StoreManager.h"
#include "flight/AircraftManager.h"
#include "persistence/PrefsManager.h"

namespace tarvik {

AircraftStoreItem::AircraftStoreItem(const Aircraft& aircraft)
    : NonConsumableStoreItem(aircraft.GetName(), aircraft.GetId(), Decimal::FromInt(static_cast<int64_t>(aircraft.GetPrice())),
                             Currency::SOFT_CURRENCY, StoreSection::AIRCRAFT),
      aircraft(aircraft) {}

bool AircraftStoreItem::IsSelected() const {
  if (AircraftManager* manager = AircraftManager::GetInstance()) {
    const Aircraft* current = manager->GetCurrentAircraft();
    return current && current->GetId() == aircraft.GetId();
  }
  return PrefsManager::GetCurrentAircraftId() == aircraft.GetId();
}

void AircraftStoreItem::DoPurchase() {
  // Taken before buying, because ownership changes with the purchase; observers use it to tell a
  // new purchase from a mere selection.
  const bool bought = !IsAlreadyPurchased();
  // A refused purchase ends here: the selection stays as it was, and neither the observers nor
  // Complete are called.
  if (bought && !BuyWithoutCompleting()) return;
  if (AircraftManager* manager = AircraftManager::GetInstance()) {
    manager->SetCurrentAircraft(aircraft);
  } else {
    PrefsManager::SetCurrentAircraft(aircraft);
  }
  StoreManager::NotifyAircraftPurchaseObservers(aircraft, bought);
  Complete();
}

}  // namespace tarvik
