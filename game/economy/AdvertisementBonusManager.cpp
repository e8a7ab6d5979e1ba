/*
 * Decides whether a rewarded-video bonus may be taken again by comparing the present tick count
 * with the one stored in PlayerPrefs under that bonus's key. Collecting overwrites the key with
 * the current time, which restarts the wait. The two bonuses use separate keys, so they wait
 * independently.
 */
#include "economy/AdvertisementBonusManager.h"

#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

namespace {
constexpr double kTicksPerMinute = 600'000'000.0;
}

bool AdvertisementBonusManager::IsCurrencyBonusAvailable() { return IsBonusAvailable(CURRENCY_BONUS_KEY); }
bool AdvertisementBonusManager::IsPowerUpBonusAvailable() { return IsBonusAvailable(POWER_UP_BONUS_KEY); }
void AdvertisementBonusManager::OnCurrencyBonusCollected() { OnBonusCollected(CURRENCY_BONUS_KEY); }
void AdvertisementBonusManager::OnPowerUpBonusCollected() { OnBonusCollected(POWER_UP_BONUS_KEY); }

bool AdvertisementBonusManager::IsBonusAvailable(const std::string& key) {
  if (!engine::PlayerPrefs::HasKey(key)) return true;
  auto collected = TarvikUtils::ParseTicks(engine::PlayerPrefs::GetString(key, ""));
  if (!collected) {
    engine::Log::Warning("[AdvertisementBonusManager]: {IsBonusAvailable} A data guardada em " + key +
                         " não é válida; o bônus fica disponível.");
    return true;
  }
  // With a delay of 1.5 minutes, a gap of 900,000,000 ticks gives exactly 1.5 and passes, while
  // 800,000,000 gives about 1.33 and does not.
  double minutes = static_cast<double>(TarvikUtils::NowTicks() - *collected) / kTicksPerMinute;
  return minutes >= static_cast<double>(BonusUsageDelayInMinutes);
}

void AdvertisementBonusManager::OnBonusCollected(const std::string& key) {
  engine::PlayerPrefs::SetString(key, TarvikUtils::TicksToText(TarvikUtils::NowTicks()));
}

}  // namespace tarvik
