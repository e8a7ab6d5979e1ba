#pragma once
// One-time goods: bought once, then chosen for free.
#include "economy/GameStoreItem.h"

namespace tarvik {

class NonConsumableStoreItem : public GameStoreItem {
 public:
  NonConsumableStoreItem(const std::string& nameStem, int id, Decimal price, Currency currency, StoreSection section);

  virtual bool IsSelected() const = 0;
  // Owned already: completes at once, free. Otherwise checks the balance, marks the item owned and
  // then charges, so a purchase cut short never takes the price without the item.
  void DoPurchase() override;

  int GetId() const { return id; }
  // Kept under the id and under the display name (see PrefsManager).
  bool IsAlreadyPurchased() const;
  void SetPurchasedFlag() const;

 protected:
  // The unowned path of DoPurchase without its Complete; false when refused (already answered).
  bool BuyWithoutCompleting();

  int id;
};

}  // namespace tarvik
