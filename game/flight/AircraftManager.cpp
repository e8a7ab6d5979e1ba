/*
 * Restores the chosen aircraft when the scene wakes and saves each later choice. Awake makes the
 * first catalogue entry the stored and owned choice if none exists, then resolves the stored id
 * against the catalogue. The current aircraft is kept as a copy, separate from the catalogue
 * entry.
 */
#include "flight/AircraftManager.h"

#include <string>

#include "engine/Log.h"
#include "persistence/PrefsManager.h"

namespace tarvik {
namespace {
AircraftManager* g_instance = nullptr;
}

AircraftManager::AircraftManager(std::vector<Aircraft> catalogue) : aircrafts(std::move(catalogue)) { g_instance = this; }

AircraftManager::~AircraftManager() {
  // A newer manager may already have taken over the pointer, and destroying the older one must not
  // clear it.
  if (g_instance == this) g_instance = nullptr;
}

AircraftManager* AircraftManager::GetInstance() { return g_instance; }

void AircraftManager::Awake() {
  g_instance = this;
  if (aircrafts.empty()) return;
  // The default aircraft never has to be bought.
  if (!PrefsManager::HasCurrentAircraft()) {
    PrefsManager::SetCurrentAircraft(aircrafts.front());
    PrefsManager::SetNonConsumablePurchasedFlag(aircrafts.front().GetId(), aircrafts.front().GetName());
  }
  const int storedId = PrefsManager::GetCurrentAircraftId();
  if (const Aircraft* stored = GetAircraftById(storedId)) {
    currentAircraft = *stored;
    return;
  }
  // A stored id the catalogue no longer has would leave the next run without an aircraft.
  engine::Log::Warning("[AircraftManager]: {Awake} Não foi encontrada a aeronave com id " + std::to_string(storedId) +
                       " no catálogo. A primeira aeronave será usada.");
  // The fallback is set in memory alone; the stored id stays until SetCurrentAircraft writes
  // another.
  currentAircraft = aircrafts.front();
}

const Aircraft* AircraftManager::GetAircraftById(int id) const {
  for (const Aircraft& a : aircrafts) {
    if (a.GetId() == id) return &a;
  }
  return nullptr;
}

void AircraftManager::SetCurrentAircraft(const Aircraft& aircraft) {
  currentAircraft = aircraft;
  PrefsManager::SetCurrentAircraft(aircraft);
}

}  // namespace tarvik
