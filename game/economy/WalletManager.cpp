/*
 * Routes balance changes to a single shared CurrencyWallet and then tells the registered observers
 * the new balance. The wallet and the observer list sit in one State inside a static optional,
 * which state() fills on demand and ResetForTests empties. Calls that take a Currency pick the
 * matching soft or hard method, and log a warning for the currencies the wallet does not hold.
 */
#include "economy/WalletManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace tarvik {

std::optional<WalletManager::State>& WalletManager::slot() {
  static std::optional<State> s;
  return s;
}

WalletManager::State& WalletManager::state() {
  auto& s = slot();
  // Emplacing the State constructs its CurrencyWallet, and that is the moment the balances are
  // read from the store.
  if (!s) s.emplace();
  return *s;
}

void WalletManager::ResetForTests() { slot().reset(); }

void WalletManager::AddObservers(IWalletObserver* observer) {
  auto& list = state().observers;
  // Null and already registered observers are ignored, so nobody is told twice about one change.
  // The list holds bare pointers and owns nothing: an observer must be removed before it is
  // destroyed.
  if (observer != nullptr && std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void WalletManager::RemoveObservers(IWalletObserver* observer) {
  auto& list = state().observers;
  auto it = std::find(list.begin(), list.end(), observer);
  if (it != list.end()) list.erase(it);
}

int WalletManager::GetSoftCurrency() { return state().wallet.GetSoftCurrency(); }
int WalletManager::GetHardCurrency() { return state().wallet.GetHardCurrency(); }
bool WalletManager::HasEnoughSoftCurrency(int amount) { return state().wallet.HasEnoughtSoftCurrency(amount); }
bool WalletManager::HasEnoughHardCurrency(int amount) { return state().wallet.HasEnoughtHardCurrency(amount); }

bool WalletManager::HasEnough(int amount, Currency currency) {
  switch (currency) {
    case Currency::HARD_CURRENCY: return HasEnoughHardCurrency(amount);
    case Currency::SOFT_CURRENCY: return HasEnoughSoftCurrency(amount);
    default:
      engine::Log::Warning("[WalletManager]: {HasEnought} Não foi possível identificar a currency do tipo " +
                           CurrencyMemberName(currency));
      return false;
  }
}

void WalletManager::Add(Currency currency, int amount) {
  switch (currency) {
    case Currency::HARD_CURRENCY: AddHardCurrency(amount); break;
    case Currency::SOFT_CURRENCY: AddSoftCurrency(amount); break;
    default:
      engine::Log::Warning("[WalletManager]: {Add} Não foi possível identificar a currency do tipo " +
                           CurrencyMemberName(currency));
  }
}

void WalletManager::Remove(Currency currency, int amount) {
  switch (currency) {
    case Currency::HARD_CURRENCY: RemoveHardCurrency(amount); break;
    case Currency::SOFT_CURRENCY: RemoveSoftCurrency(amount); break;
    default:
      engine::Log::Warning("[WalletManager]: {Remove} Não foi possível identificar a currency do tipo " +
                           CurrencyMemberName(currency));
  }
}

void WalletManager::AddSoftCurrency(int amount) {
  // The wallet changes first, so an observer that asks for the balance during its notification
  // gets the new one.
  state().wallet.AddSoftCurrency(amount);
  NotifySoftCurrencyObservers();
}
void WalletManager::RemoveSoftCurrency(int amount) {
  state().wallet.RemoveSoftCurrency(amount);
  NotifySoftCurrencyObservers();
}
void WalletManager::AddHardCurrency(int amount) {
  state().wallet.AddHardCurrency(amount);
  NotifyHardCurrencyObservers();
}
void WalletManager::RemoveHardCurrency(int amount) {
  state().wallet.RemoveHardCurrency(amount);
  NotifyHardCurrencyObservers();
}

void WalletManager::NotifySoftCurrencyObservers() {
  auto& list = state().observers;
  // Walking by index stays valid if an observer registers another one during the call, and the
  // newcomer is then told too. The balance is read afresh for each observer, so one that changes
  // the wallet does not leave later ones with an old figure.
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnSoftCurrencyChange(GetSoftCurrency());
}

void WalletManager::NotifyHardCurrencyObservers() {
  auto& list = state().observers;
  for (size_t i = 0; i < list.size(); ++i) list[i]->OnHardCurrencyChange(GetHardCurrency());
}

}  // namespace tarvik
