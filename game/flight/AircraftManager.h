#pragma once
// The aircraft catalogue and the player's current choice, kept in the persistent store.
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "flight/Aircraft.h"

namespace tarvik {

class AircraftManager : public engine::Behaviour {
 public:
  // The catalogue is set in the scene; its first entry is the default aircraft.
  explicit AircraftManager(std::vector<Aircraft> aircrafts = {});
  ~AircraftManager() override;

  static AircraftManager* GetInstance();

  const std::vector<Aircraft>& GetAircrafts() const { return aircrafts; }
  // The first aircraft with that id, or null.
  const Aircraft* GetAircraftById(int id) const;
  // Null only for an empty catalogue.
  const Aircraft* GetCurrentAircraft() const { return currentAircraft ? &*currentAircraft : nullptr; }
  // The store's selection or purchase; written to the store at once.
  void SetCurrentAircraft(const Aircraft& aircraft);

  void Awake() override;

 private:
  std::vector<Aircraft> aircrafts;
  std::optional<Aircraft> currentAircraft;
};

}  // namespace tarvik
