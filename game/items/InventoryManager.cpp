/*
 * Holds the power-up counts in one static state shared by the whole program. Add and Remove check
 * the amount, change the count in memory, then hand the new total to StoreAndNotify, which saves
 * it and tells the observers. Refused calls log a warning and neither save nor notify.
 */
#include "items/InventoryManager.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "persistence/PrefsManager.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

// Built on first use, so callers do not depend on the initialisation order of globals.
InventoryManager::State& InventoryManager::state() {
  static State s;
  return s;
}

void InventoryManager::ResetForTests() { state() = State{}; }

// Loading goes through Add, so each positive count is also saved again and announced to observers
// already registered. Zero counts are skipped because Add would warn about them.
void InventoryManager::Init() {
  for (PowerUpType type : kPowerUpTypes) {
    int stored = PrefsManager::GetInventoryPowerUp(type);
    if (stored > 0) Add(type, stored);
  }
}

void InventoryManager::Add(PowerUpType type, int amount) {
  if (amount <= 0) {
    engine::Log::Warning("[InventoryManager]: {Add} Tentando adicionar uma quantidade NEGATIVA ou NULA (" +
                         std::to_string(amount) + ") de power-ups (" + PowerUpTypeName(type) + ").");
    return;
  }
  // An absent kind starts at 0 here, so a first Add of 3 leaves 3.
  int& count = state().powerUps[type];
  count = TarvikUtils::SaturatingAdd(count, amount);
  StoreAndNotify(type, count);
}

// Asking for too much empties the stock instead of failing: removing 5 from 2 warns, leaves 0 and
// still notifies. A caller that needs the full amount must ask HasEnought first.
void InventoryManager::Remove(PowerUpType type, int amount) {
  if (amount <= 0) {
    engine::Log::Warning("[InventoryManager]: {Remove} Tentando remover uma quantidade NEGATIVA ou NULA (" +
                         std::to_string(amount) + ") de power-ups (" + PowerUpTypeName(type) + ").");
    return;
  }
  auto& powerUps = state().powerUps;
  auto it = powerUps.find(type);
  if (it == powerUps.end()) {
    engine::Log::Warning("[InventoryManager]: {Remove} Tentando remover um PowerUp (" + PowerUpTypeName(type) +
                         ") que não existe.");
    return;
  }
  if (it->second < amount) {
    engine::Log::Warning("[InventoryManager]: {Remove} Tentando remover mais power-ups (" + PowerUpTypeName(type) +
                         ") do que realmente existe. (Quantidade atual:" + std::to_string(it->second) +
                         "; Quantidade para remover: " + std::to_string(amount) + ").");
    it->second = 0;
  } else {
    it->second -= amount;
  }
  StoreAndNotify(type, it->second);
}

// The amount is the new total, not the change. It is saved before anyone is told, and the loop
// works by index so an observer added during a callback does not invalidate it.
void InventoryManager::StoreAndNotify(PowerUpType type, int amount) {
  PrefsManager::SaveInventoryPowerUp(type, amount);
  auto& list = state().powerUpObservers;
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnPowerUpAmountChange(type, amount);
}

int InventoryManager::GetAmount(PowerUpType type) {
  auto& powerUps = state().powerUps;
  auto it = powerUps.find(type);
  return it == powerUps.end() ? 0 : it->second;
}

// An amount of 0 or less answers false, in line with Remove, which refuses it.
bool InventoryManager::HasEnought(PowerUpType type, int amount) {
  auto& powerUps = state().powerUps;
  auto it = powerUps.find(type);
  return amount > 0 && it != powerUps.end() && it->second >= amount;
}

// Duplicates are ignored, so one removal is enough. The list does not own its observers: they must
// be removed before they are destroyed.
void InventoryManager::AddPowerUpObserver(IPowerUpInventoryObserver* observer) {
  auto& list = state().powerUpObservers;
  if (observer != nullptr && std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void InventoryManager::RemovePowerUpObserver(IPowerUpInventoryObserver* observer) {
  auto& list = state().powerUpObservers;
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

}  // namespace tarvik
