#pragma once
// The two balances, each written to the store the moment it changes. Balances never go below 0
// and stop at the largest 32-bit value instead of wrapping.
namespace tarvik {

class CurrencyWallet {
 public:
  // Reads both balances from the store (0 when absent).
  CurrencyWallet();

  int GetSoftCurrency() const { return softCurrency; }
  int GetHardCurrency() const { return hardCurrency; }
  bool HasEnoughtSoftCurrency(int amount) const { return softCurrency >= amount; }
  bool HasEnoughtHardCurrency(int amount) const { return hardCurrency >= amount; }

  // Each does nothing unless the amount is above 0.
  void AddSoftCurrency(int amount);
  void RemoveSoftCurrency(int amount);
  void AddHardCurrency(int amount);
  void RemoveHardCurrency(int amount);

 private:
  void SetSoftCurrency(int amount);
  void SetHardCurrency(int amount);

  int softCurrency = 0;
  int hardCurrency = 0;
};

}  // namespace tarvik
