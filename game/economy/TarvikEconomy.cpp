#include "economy/TarvikEconomy.h"

#include <algorithm>
#include <cmath>

#include "persistence/TarvikUtils.h"

namespace tarvik {

int TarvikEconomy::GetContinueCost(int score) {
  // Single precision on purpose: 0.255f × 1000 is exactly 255, in double it is 254.99...
  float product = SCORE_TO_HARD_CURRENCY_FACTOR * static_cast<float>(score);
  float cost = std::max(1.0f, std::floor(product));
  return static_cast<int>(cost);
}

int TarvikEconomy::ConvertHardCurrenyToSoftCurrency(int hardCurrencyAmount) {
  return TarvikUtils::SaturatingMultiply(hardCurrencyAmount, HARD_TO_SOFT_CURRENCY_RATE);
}

}  // namespace tarvik
