#include "economy/ApplicationStoreStoreItem.h"


#include "economy/InAppPurchaseManager.h"
#include "economy/StorePriceFormat.h"

namespace tarvik {

// FILTER_PRODUCT_NAME_REGEX by hand, with its meaning (leftmost match, greedy run without "~" or ","
// up to the last ")" it reaches); std::regex trips the sanitizer build's warnings.
std::string ApplicationStoreStoreItem::ProductNameStem(const std::string& localizedTitle) {
  std::string out;
  size_t i = 0;
  while (i < localizedTitle.size()) {
    if (localizedTitle[i] == '(') {
      const size_t stop = localizedTitle.find_first_of("~,", i + 1);
      const size_t close = localizedTitle.rfind(')', stop == std::string::npos ? std::string::npos : stop - 1);
      if (close != std::string::npos && close > i) {
        i = close + 1;
        continue;
      }
    }
    out += localizedTitle[i++];
  }
  return out;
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
