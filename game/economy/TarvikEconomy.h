#pragma once
// The economy's constants: the price of a continue and the gem-to-coin rate.
namespace tarvik {

class TarvikEconomy {
 public:
  static constexpr float SCORE_TO_HARD_CURRENCY_FACTOR = 0.255f;
  static constexpr int HARD_TO_SOFT_CURRENCY_RATE = 140;

  // Gems to continue a run with that score: floor(0.255 × score) in single precision, at least 1.
  static int GetContinueCost(int score);
  // Coins for that many gems, stopping at the largest 32-bit value.
  static int ConvertHardCurrenyToSoftCurrency(int hardCurrencyAmount);
};

}  // namespace tarvik
