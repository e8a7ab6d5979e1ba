#pragma once
// A gem pack of the app store. Its gems are credited by the purchase manager when the store
// confirms the payment (PurchaseDeliveryManager); a failed purchase shows the purchase error.
#include "economy/ApplicationStoreStoreItem.h"

namespace tarvik {

class HardCurrencyStoreItem : public ApplicationStoreStoreItem {
 public:
  using ApplicationStoreStoreItem::ApplicationStoreStoreItem;

  // "icon/gem_pack/" + the product id.
  std::string GetIcon() const override;
  void OnPurchaseComplete() override {}
  void OnPurchaseFail() override;
  void OnPurchaseCancelled() override {}

  // The gems the pack gives.
  int GetHardCurrencyAmount() const;
};

}  // namespace tarvik
