#pragma once
// Limits the two rewarded-video bonuses (coins, a free power-up) to one per delay.
#include <string>

namespace tarvik {

class AdvertisementBonusManager {
 public:
  static constexpr float BonusUsageDelayInMinutes = 1.5f;
  static constexpr const char* CURRENCY_BONUS_KEY = "currencyBonus";
  static constexpr const char* POWER_UP_BONUS_KEY = "powerUpBonus";

  static bool IsCurrencyBonusAvailable();
  static bool IsPowerUpBonusAvailable();
  static void OnCurrencyBonusCollected();
  static void OnPowerUpBonusCollected();

 private:
  // Available when never collected, or when the delay has passed since the stored time. A stored
  // time that is not a tick count is treated as never collected (with a warning).
  static bool IsBonusAvailable(const std::string& key);
  static void OnBonusCollected(const std::string& key);
};

}  // namespace tarvik
