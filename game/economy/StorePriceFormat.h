#pragma once
// Price texts of the store's rows.
#include <string>

#include "economy/Decimal.h"

namespace tarvik {

class StorePriceFormat {
 public:
  // A game price in the player's number format: whole prices without decimals ("750", "7.9").
  static std::string FormatGamePrice(Decimal price);
  // An app-store price: the ISO code, a space, the price in the player's number format with two
  // decimals ("BRL 4,99" in Portuguese, "USD 5.00").
  static std::string FormatMoneyPrice(Decimal price, const std::string& isoCurrencyCode);
};

}  // namespace tarvik
