/*
 * Turns a currency into display text, falling back from the localised text to a fixed name and
 * then to the member name.
 */
#include "economy/CurrencyExtension.h"

#include "persistence/LocalizationManager.h"

namespace tarvik {

std::string CurrencyExtension::GetName(Currency currency) {
  switch (currency) {
    case Currency::HARD_CURRENCY: return "Gem";
    case Currency::SOFT_CURRENCY: return "Coin";
    default: return CurrencyMemberName(currency);
  }
}

std::string CurrencyExtension::GetLocalizedName(Currency currency) {
  switch (currency) {
    case Currency::HARD_CURRENCY: return LocalizationManager::GetText("currency.gem");
    case Currency::SOFT_CURRENCY: return LocalizationManager::GetText("currency.coin");
    // MONEY, for example, passes through GetName's default as well and comes out as "MONEY".
    default: return GetName(currency);
  }
}

}  // namespace tarvik
