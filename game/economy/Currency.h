#pragma once
// The currencies. Only the first two live in the wallet; the other two say how a store item is paid.
#include <cstdint>
#include <string>

namespace tarvik {

enum class Currency : int32_t {
  SOFT_CURRENCY = 1,
  HARD_CURRENCY = 2,
  MONEY = 3,
  ADVERTISEMENT = 4,
};

// The member name ("MONEY"); a value outside the enumeration gives its number.
inline std::string CurrencyMemberName(Currency currency) {
  switch (currency) {
    case Currency::SOFT_CURRENCY: return "SOFT_CURRENCY";
    case Currency::HARD_CURRENCY: return "HARD_CURRENCY";
    case Currency::MONEY: return "MONEY";
    case Currency::ADVERTISEMENT: return "ADVERTISEMENT";
  }
  return std::to_string(static_cast<int32_t>(currency));
}

}  // namespace tarvik
