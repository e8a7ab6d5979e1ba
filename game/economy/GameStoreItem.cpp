/*
 * Sells goods against the wallet: check the balance, charge, then complete. A refused check has
 * already answered the purchase through Fail, so callers just return. Prices in other currencies
 * pass the check and charge nothing.
 */
#include "economy/GameStoreItem.h"

#include "economy/StorePriceFormat.h"
#include "economy/WalletManager.h"
#include "engine/Log.h"

namespace tarvik {

namespace {
bool IsWalletCurrency(Currency currency) {
  return currency == Currency::SOFT_CURRENCY || currency == Currency::HARD_CURRENCY;
}
}  // namespace

std::string GameStoreItem::GetFormattedPrice() const { return StorePriceFormat::FormatGamePrice(GetPrice()); }

bool GameStoreItem::CheckBalance(const char* operation) {
  if (!IsWalletCurrency(currency)) return true;
  // Truncated exactly as in Charge, so the amount checked is the amount taken: a price of 7.9
  // needs and costs 7.
  const int amount = GetPrice().ToIntTruncated();
  if (WalletManager::HasEnough(amount, currency)) return true;
  // Goods are never handed over unpaid, whoever asks.
  engine::Log::Warning(std::string("[GameStoreItem]: {") + operation + "} Saldo insuficiente para " + name + ": " +
                       std::to_string(amount) + " " + CurrencyMemberName(currency) + ".");
  Fail();
  return false;
}

void GameStoreItem::Charge() {
  if (IsWalletCurrency(currency)) WalletManager::Remove(currency, GetPrice().ToIntTruncated());
}

void GameStoreItem::DoPurchase() {
  if (!CheckBalance("DoPurchase")) return;
  Charge();
  Complete();
}

}  // namespace tarvik
