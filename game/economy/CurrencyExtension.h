#pragma once
// Display names of the currencies.
#include <string>

#include "economy/Currency.h"

namespace tarvik {

class CurrencyExtension {
 public:
  // "Gem", "Coin", otherwise the member name.
  static std::string GetName(Currency currency);
  // The localised "currency.gem" / "currency.coin" for the wallet currencies, otherwise GetName.
  static std::string GetLocalizedName(Currency currency);
};

}  // namespace tarvik
