#include "economy/StorePriceFormat.h"

namespace tarvik {

std::string StorePriceFormat::FormatGamePrice(Decimal price) { return price.ToString(); }

std::string StorePriceFormat::FormatMoneyPrice(Decimal price, const std::string& isoCurrencyCode) {
  return isoCurrencyCode + " " + price.ToFixed(2);
}

}  // namespace tarvik
