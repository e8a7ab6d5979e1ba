#pragma once
// The app's one wallet and the observers that follow it. Built, and the balances read from the
// store, on first use.
#include <optional>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencyWallet.h"
#include "economy/IWalletObserver.h"

namespace tarvik {

class WalletManager {
 public:
  static void AddObservers(IWalletObserver* observer);
  static void RemoveObservers(IWalletObserver* observer);

  static int GetSoftCurrency();
  static int GetHardCurrency();
  static bool HasEnoughSoftCurrency(int amount);
  static bool HasEnoughHardCurrency(int amount);
  // False, with a warning, for a currency that is not in the wallet.
  static bool HasEnough(int amount, Currency currency);

  static void Add(Currency currency, int amount);
  static void Remove(Currency currency, int amount);
  // Each changes the wallet (stored at once), then tells every observer the balance, even when
  // the amount was refused and nothing changed.
  static void AddSoftCurrency(int amount);
  static void RemoveSoftCurrency(int amount);
  static void AddHardCurrency(int amount);
  static void RemoveHardCurrency(int amount);

  static void NotifySoftCurrencyObservers();
  static void NotifyHardCurrencyObservers();

  // Forgets the wallet and its observers; the next use reads the balances from the store again.
  static void ResetForTests();

 private:
  struct State {
    CurrencyWallet wallet;
    std::vector<IWalletObserver*> observers;
  };
  static State& state();
  static std::optional<State>& slot();
};

}  // namespace tarvik
