/*
 * Fixes the local clock at one instant and checks how a collection time kept as text in
 * PlayerPrefs decides whether an advertisement bonus can be collected. Tests write that text
 * directly or let the collect call store the clock's current ticks, then ask about availability.
 * The two bonuses have separate keys, and both the clock override and the stored keys are state
 * the manager reads when asked.
 */
#include "economy/AdvertisementBonusManager.h"

#include <gtest/gtest.h>

#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::LocalClock;
using engine::PlayerPrefs;

constexpr int64_t kNow = 638'000'000'000'000'000;
// One second is 10,000,000 ticks, so a tick is 100 nanoseconds.
constexpr int64_t kSecond = 10'000'000;

class AdvertisementBonusManagerTest : public test::PrefsTest {
 protected:
  void SetUp() override { LocalClock::SetOverride(kNow); }
  void TearDown() override { LocalClock::SetOverride(std::nullopt); }
};

TEST_F(AdvertisementBonusManagerTest, NeverCollectedIsAvailable) {
  EXPECT_TRUE(AdvertisementBonusManager::IsCurrencyBonusAvailable());
  EXPECT_TRUE(AdvertisementBonusManager::IsPowerUpBonusAvailable());
}

TEST_F(AdvertisementBonusManagerTest, AvailableAgainOneAndAHalfMinutesAfterCollecting) {
  const std::pair<int64_t, bool> cases[] = {
      {0, false}, {89 * kSecond, false}, {90 * kSecond, true}, {3600 * kSecond, true},
      // A collection time in the future (clock moved back) waits until that time plus the delay.
      {-10 * kSecond, false}, {-1 * kSecond, false},
  };
  for (auto [age, available] : cases) {
    PlayerPrefs::SetString("currencyBonus", std::to_string(kNow - age));
    EXPECT_EQ(AdvertisementBonusManager::IsCurrencyBonusAvailable(), available) << age / kSecond << " s";
  }
  // The clock now stands 100 s after kNow and the stored time 10 s after it. Exactly 90 s lie
  // between them, so the limit itself already counts as available.
  LocalClock::SetOverride(kNow + 10 * kSecond + 90 * kSecond);
  PlayerPrefs::SetString("currencyBonus", std::to_string(kNow + 10 * kSecond));
  EXPECT_TRUE(AdvertisementBonusManager::IsCurrencyBonusAvailable());
}

TEST_F(AdvertisementBonusManagerTest, CollectingStoresNowAsTicksTextPerBonus) {
  AdvertisementBonusManager::OnPowerUpBonusCollected();
  EXPECT_EQ(PlayerPrefs::GetString("powerUpBonus"), std::to_string(kNow));
  EXPECT_FALSE(AdvertisementBonusManager::IsPowerUpBonusAvailable());
  EXPECT_TRUE(AdvertisementBonusManager::IsCurrencyBonusAvailable());
  AdvertisementBonusManager::OnCurrencyBonusCollected();
  EXPECT_FALSE(AdvertisementBonusManager::IsCurrencyBonusAvailable());
}

TEST_F(AdvertisementBonusManagerTest, UnreadableTimeCountsAsNeverCollected) {
  // The long digit string exceeds the signed 64-bit maximum of about 9.22e18, and "12 34" begins
  // with a valid number but has more text after it.
  for (const char* bad : {"", "yesterday", "-5", "99999999999999999999", "12 34"}) {
    log.Clear();
    PlayerPrefs::SetString("powerUpBonus", bad);
    EXPECT_TRUE(AdvertisementBonusManager::IsPowerUpBonusAvailable()) << bad;
    EXPECT_TRUE(log.Contains("powerUpBonus")) << bad;
  }
  PlayerPrefs::SetInt("powerUpBonus", 5);
  EXPECT_TRUE(AdvertisementBonusManager::IsPowerUpBonusAvailable());
}

}  // namespace
}  // namespace tarvik
