/*
 * Converts exact decimal prices to double and formats them, game prices alone and money prices
 * with two decimals after the currency code.
 */
#include "economy/StorePriceFormat.h"

#include "engine/text/NumberFormat.h"

namespace tarvik {

std::string StorePriceFormat::FormatGamePrice(Decimal price) {
  return engine::NumberFormat::Decimal(price.ToDouble(), Decimal::DIGITS);
}

std::string StorePriceFormat::FormatMoneyPrice(Decimal price, const std::string& isoCurrencyCode) {
  return isoCurrencyCode + " " + engine::NumberFormat::Fixed(price.ToDouble(), 2);
}

}  // namespace tarvik
