/*
 * Keeps the store's catalogue and the observers of aircraft purchases in one State, created on
 * first use and shared by all the static methods. GetItems fills the list in stages: the fixed
 * power-ups at once, the aircraft and the gem packs when their managers are ready. A flag for each
 * stage keeps repeated calls from adding anything twice. The named getters return the same objects
 * that stand in the list, so callbacks set through one are seen through the other.
 */
#include "economy/StoreManager.h"

#include <algorithm>

#include "economy/InAppPurchaseManager.h"
#include "flight/AircraftManager.h"

namespace tarvik {

struct StoreManager::State {
  std::shared_ptr<PromotionalPowerUpStoreItem> randomPowerUpStoreItem =
      std::make_shared<PromotionalPowerUpStoreItem>("Random Power-Up", PowerUpType::RANDOM);
  std::shared_ptr<PowerUpStoreItem> speedUpStoreItem =
      std::make_shared<PowerUpStoreItem>("Speed Up", Decimal::FromInt(5), Currency::SOFT_CURRENCY, PowerUpType::SPEED_UP);
  std::shared_ptr<PowerUpStoreItem> slowDownStoreItem =
      std::make_shared<PowerUpStoreItem>("Slow Down", Decimal::FromInt(5), Currency::SOFT_CURRENCY, PowerUpType::SLOW_DOWN);
  std::shared_ptr<PowerUpStoreItem> explosiveStoreItem =
      std::make_shared<PowerUpStoreItem>("Explosive", Decimal::FromInt(10), Currency::SOFT_CURRENCY, PowerUpType::EXPLOSIVE);
  std::shared_ptr<PowerUpStoreItem> shieldStoreItem =
      std::make_shared<PowerUpStoreItem>("Shield", Decimal::FromInt(20), Currency::SOFT_CURRENCY, PowerUpType::SHIELD);
  std::shared_ptr<PowerUpStoreItem> ghostStoreItem =
      std::make_shared<PowerUpStoreItem>("Ghost", Decimal::FromInt(35), Currency::SOFT_CURRENCY, PowerUpType::GHOST);
  // Initialised from randomPowerUpStoreItem, so it has to stay declared after it: members are
  // built in declaration order.
  std::vector<std::shared_ptr<PromotionalPowerUpStoreItem>> promotionalItems{randomPowerUpStoreItem};

  std::vector<std::shared_ptr<StoreItem>> storeItems;
  bool fixedAdded = false;
  bool aircraftAdded = false;
  bool packsAdded = false;
  // Raw pointers that are not owned here; an observer has to be removed before it is destroyed.
  std::vector<IAircraftPurchaseObserver*> aircraftObservers;
};

std::unique_ptr<StoreManager::State>& StoreManager::slot() {
  static std::unique_ptr<State> s;
  return s;
}

StoreManager::State& StoreManager::state() {
  auto& s = slot();
  if (!s) s = std::make_unique<State>();
  return *s;
}

// Frees the State, so references obtained earlier from GetItems or the item getters must not be
// used afterwards.
void StoreManager::ResetForTests() { slot().reset(); }

const std::vector<std::shared_ptr<StoreItem>>& StoreManager::GetItems() {
  State& s = state();
  if (!s.fixedAdded) {
    s.fixedAdded = true;
    s.storeItems.insert(s.storeItems.end(), {s.randomPowerUpStoreItem, s.speedUpStoreItem, s.slowDownStoreItem,
                                             s.explosiveStoreItem, s.shieldStoreItem, s.ghostStoreItem});
  }
  // Without a manager the flag stays false and the next call tries again. Groups are appended as
  // they become ready, so packs that are ready before the aircraft come ahead of them in the list.
  if (!s.aircraftAdded) {
    if (AircraftManager* manager = AircraftManager::GetInstance()) {
      s.aircraftAdded = true;
      for (const Aircraft& aircraft : manager->GetAircrafts()) {
        // The store sells the first run of ids up to the limit; later aircraft are not looked at.
        if (aircraft.GetId() > MAX_AIRCRAFT_ID) break;
        s.storeItems.push_back(std::make_shared<AircraftStoreItem>(aircraft));
      }
    }
  }
  if (!s.packsAdded) {
    InAppPurchaseManager* iap = InAppPurchaseManager::GetInstance();
    if (iap->IsInitialized()) {
      s.packsAdded = true;
      for (const std::string& id : iap->GetConsumableProductIds()) {
        // A product without metadata gets no row, and since the flag is already set, later calls
        // do not ask for it again.
        if (auto metadata = iap->GetProductMetadataById(id)) {
          s.storeItems.push_back(std::make_shared<HardCurrencyStoreItem>(id, *metadata));
        }
      }
    }
  }
  return s.storeItems;
}

bool StoreManager::HasHardCurrencyItems() {
  // Called for its side effect: packs that became available since the last call join now, so the
  // flag read next is current.
  GetItems();
  return state().packsAdded;
}

const std::vector<std::shared_ptr<PromotionalPowerUpStoreItem>>& StoreManager::GetPromotionalItems() {
  return state().promotionalItems;
}

PromotionalPowerUpStoreItem& StoreManager::GetRandomPowerUpStoreItem() { return *state().randomPowerUpStoreItem; }
PowerUpStoreItem& StoreManager::GetSpeedUpStoreItem() { return *state().speedUpStoreItem; }
PowerUpStoreItem& StoreManager::GetSlowDownStoreItem() { return *state().slowDownStoreItem; }
PowerUpStoreItem& StoreManager::GetExplosiveStoreItem() { return *state().explosiveStoreItem; }
PowerUpStoreItem& StoreManager::GetShieldStoreItem() { return *state().shieldStoreItem; }
PowerUpStoreItem& StoreManager::GetGhostStoreItem() { return *state().ghostStoreItem; }

void StoreManager::AddAircraftPurchaseObserver(IAircraftPurchaseObserver* observer) {
  auto& list = state().aircraftObservers;
  // Null and already registered observers are ignored, so each one is told once per purchase.
  if (observer && std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void StoreManager::RemoveAircraftPurchaseObserver(IAircraftPurchaseObserver* observer) {
  auto& list = state().aircraftObservers;
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

void StoreManager::NotifyAircraftPurchaseObservers(const Aircraft& aircraft, bool bought) {
  auto& list = state().aircraftObservers;
  // Goes by index and rereads the size because an observer may add another during the call; that
  // can reallocate the vector, which would invalidate iterators.
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnAircraftPurchaseCompleted(aircraft, bought);
}

}  // namespace tarvik
