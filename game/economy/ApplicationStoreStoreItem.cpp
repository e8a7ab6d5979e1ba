#include "economy/ApplicationStoreStoreItem.h"

#include <regex>

#include "economy/InAppPurchaseManager.h"
#include "economy/StorePriceFormat.h"

namespace tarvik {

std::string ApplicationStoreStoreItem::ProductNameStem(const std::string& localizedTitle) {
  static const std::regex filter(FILTER_PRODUCT_NAME_REGEX);
  return std::regex_replace(localizedTitle, filter, "");
}

ApplicationStoreStoreItem::ApplicationStoreStoreItem(const std::string& productId,
                                                     const engine::platform::ProductMetadata& metadata)
    : StoreItem(ProductNameStem(metadata.localizedTitle), Decimal::FromDouble(metadata.localizedPrice), Currency::MONEY,
                StoreSection::HARD_CURRENCY),
      productId(productId),
      metadata(metadata) {}

std::string ApplicationStoreStoreItem::GetFormattedPrice() const {
  return StorePriceFormat::FormatMoneyPrice(GetPrice(), metadata.isoCurrencyCode);
}

void ApplicationStoreStoreItem::DoPurchase() {
  // The items live as long as the app; the manager forgets its callbacks when it answers.
  InAppPurchaseManager::GetInstance()->Buy(
      productId,
      [this] {
        OnPurchaseComplete();
        Complete();
      },
      [this] {
        OnPurchaseFail();
        Fail();
      },
      [this] {
        OnPurchaseCancelled();
        Cancel();
      });
}

}  // namespace tarvik
