#pragma once
// The store's catalogue, one for the app: the promotional power-up, the five power-ups, the
// aircraft of the catalogue and the app store's gem packs, in that order.
#include <memory>
#include <vector>

#include "economy/AircraftStoreItem.h"
#include "economy/HardCurrencyStoreItem.h"
#include "economy/IAircraftPurchaseObserver.h"
#include "economy/PowerUpStoreItem.h"
#include "economy/PromotionalPowerUpStoreItem.h"

namespace tarvik {

class StoreManager {
 public:
  // Aircraft after the first one with an id above this are not sold.
  static constexpr int MAX_AIRCRAFT_ID = 4;

  // The catalogue. Built on the first call; the aircraft join once an aircraft manager exists and
  // the gem packs once the app store has started, and later calls return the same list.
  static const std::vector<std::shared_ptr<StoreItem>>& GetItems();
  static const std::vector<std::shared_ptr<PromotionalPowerUpStoreItem>>& GetPromotionalItems();
  // Whether the gem packs are in the catalogue (the app store answered with its products).
  static bool HasHardCurrencyItems();

  static PromotionalPowerUpStoreItem& GetRandomPowerUpStoreItem();
  static PowerUpStoreItem& GetSpeedUpStoreItem();
  static PowerUpStoreItem& GetSlowDownStoreItem();
  static PowerUpStoreItem& GetExplosiveStoreItem();
  static PowerUpStoreItem& GetShieldStoreItem();
  static PowerUpStoreItem& GetGhostStoreItem();

  // Told after every aircraft choice or purchase made through the store (see the interface).
  static void AddAircraftPurchaseObserver(IAircraftPurchaseObserver* observer);
  static void RemoveAircraftPurchaseObserver(IAircraftPurchaseObserver* observer);
  static void NotifyAircraftPurchaseObservers(const Aircraft& aircraft, bool bought);

  // Forgets the catalogue (its texts are looked up again on next use) and the observers.
  static void ResetForTests();

 private:
  struct State;
  static State& state();
  static std::unique_ptr<State>& slot();
};

}  // namespace tarvik
