#pragma once
// The player's stock of power-ups bought in the store, written through to the store on every change.
#include <map>
#include <vector>

#include "items/IPowerUpInventoryObserver.h"
#include "items/PowerUpType.h"

namespace tarvik {

class InventoryManager {
 public:
  // Adds the stored count of every kind, once at start-up (a second call would add them again).
  static void Init();
  static void Add(PowerUpType type, int amount);
  static void Remove(PowerUpType type, int amount);
  static int GetAmount(PowerUpType type);
  static bool HasEnought(PowerUpType type, int amount);

  static void AddPowerUpObserver(IPowerUpInventoryObserver* observer);
  static void RemovePowerUpObserver(IPowerUpInventoryObserver* observer);

  // An empty stock and no observers, as before Init.
  static void ResetForTests();

 private:
  struct State {
    std::map<PowerUpType, int> powerUps;  // a kind is absent until first added
    std::vector<IPowerUpInventoryObserver*> powerUpObservers;
  };
  static State& state();
  static void StoreAndNotify(PowerUpType type, int amount);
};

}  // namespace tarvik
