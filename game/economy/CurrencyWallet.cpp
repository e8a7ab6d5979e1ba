/*
 * Holds the two balances in memory and writes each change through to PrefsManager. Construction
 * first lets PurchaseDeliveryManager finish an interrupted credit, so the balances read next
 * include it. Additions saturate, and both setters clamp at 0 before saving.
 */
#include "economy/CurrencyWallet.h"

#include <algorithm>

#include "economy/PurchaseDeliveryManager.h"
#include "persistence/PrefsManager.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

CurrencyWallet::CurrencyWallet() {
  // A gem credit a kill cut short is finished before the balances are read.
  PurchaseDeliveryManager::RecoverInterruptedDelivery();
  softCurrency = std::max(0, PrefsManager::GetSoftCurrency());
  hardCurrency = std::max(0, PrefsManager::GetHardCurrency());
}

void CurrencyWallet::AddSoftCurrency(int amount) {
  if (amount > 0) SetSoftCurrency(TarvikUtils::SaturatingAdd(softCurrency, amount));
}
void CurrencyWallet::RemoveSoftCurrency(int amount) {
  // The balance is at least 0 and the amount above 0, so the subtraction cannot overflow. Removing
  // 80 from 50 gives -30, which the setter stores as 0.
  if (amount > 0) SetSoftCurrency(softCurrency - amount);
}
void CurrencyWallet::AddHardCurrency(int amount) {
  if (amount > 0) SetHardCurrency(TarvikUtils::SaturatingAdd(hardCurrency, amount));
}
void CurrencyWallet::RemoveHardCurrency(int amount) {
  if (amount > 0) SetHardCurrency(hardCurrency - amount);
}

void CurrencyWallet::SetSoftCurrency(int amount) {
  softCurrency = std::max(0, amount);
  PrefsManager::SaveSoftCurrency(softCurrency);
}
void CurrencyWallet::SetHardCurrency(int amount) {
  hardCurrency = std::max(0, amount);
  PrefsManager::SaveHardCurrency(hardCurrency);
}

}  // namespace tarvik
