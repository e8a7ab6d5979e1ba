#pragma once
// An aircraft of the catalogue for sale in coins.
#include "economy/NonConsumableStoreItem.h"
#include "flight/Aircraft.h"

namespace tarvik {

class AircraftStoreItem : public NonConsumableStoreItem {
 public:
  explicit AircraftStoreItem(const Aircraft& aircraft);

  std::string GetIcon() const override { return aircraft.GetForwardSprite(); }
  bool IsSelected() const override;
  // Owned: selects it for free. Otherwise checks the balance, marks it owned, charges it and selects
  // it (the current aircraft is stored, so the next run flies it). Then tells the aircraft purchase
  // observers and completes.
  void DoPurchase() override;

  int GetAircraftId() const { return aircraft.GetId(); }
  const Aircraft& GetAircraft() const { return aircraft; }

 private:
  Aircraft aircraft;
};

}  // namespace tarvik
