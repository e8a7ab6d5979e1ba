#pragma once
// Hears that the player chose an aircraft in the store (owned already) or bought one; either way it
// is the current aircraft now. The online layer sends the choice to the web API from here.
namespace tarvik {

class Aircraft;

class IAircraftPurchaseObserver {
 public:
  virtual ~IAircraftPurchaseObserver() = default;
  // `bought`: paid for just now (false: an owned aircraft chosen for free).
  virtual void OnAircraftPurchaseCompleted(const Aircraft& aircraft, bool bought) = 0;
};

}  // namespace tarvik
