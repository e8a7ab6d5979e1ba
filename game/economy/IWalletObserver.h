#pragma once
// Follows the wallet's balances (currency displays, the in-flight coin counter).

namespace tarvik {

class IWalletObserver {
 public:
  virtual ~IWalletObserver() = default;
  virtual void OnSoftCurrencyChange(int softCurrencyAmount) = 0;
  virtual void OnHardCurrencyChange(int hardCurrencyAmount) = 0;
};

}  // namespace tarvik
