#pragma once
// A product sold by the app store for real money, shown in the store with the store's own title,
// price and currency.
#include <string>

#include "economy/StoreItem.h"
#include "engine/platform/SandboxAppStore.h"

namespace tarvik {

class ApplicationStoreStoreItem : public StoreItem {
 public:
  // Every parenthesised part without "~" or "," (the app's name the stores add to titles).
  static constexpr const char* FILTER_PRODUCT_NAME_REGEX = R"(\([^~,]*\))";

  ApplicationStoreStoreItem(const std::string& productId, const engine::platform::ProductMetadata& metadata);

  // The title with FILTER_PRODUCT_NAME_REGEX's matches removed ("50 Gems (Tarvik)" -> "50 Gems ").
  static std::string ProductNameStem(const std::string& localizedTitle);

  // "USD 0.99": the ISO code, a space, the price (StorePriceFormat).
  std::string GetFormattedPrice() const override;
  // Buys through the app store; each answer runs this item's handler, then the purchase's callback.
  void DoPurchase() override;

  virtual void OnPurchaseComplete() = 0;
  virtual void OnPurchaseFail() = 0;
  virtual void OnPurchaseCancelled() = 0;

  const std::string& GetProductId() const { return productId; }
  const engine::platform::ProductMetadata& GetMetadata() const { return metadata; }

 protected:
  std::string productId;
  engine::platform::ProductMetadata metadata;
};

}  // namespace tarvik
