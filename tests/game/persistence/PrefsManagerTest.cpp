/*
 * Checks how the player's lasting values map to preference keys, by writing through PrefsManager
 * and reading through PlayerPrefs, or the other way round. The keys are spelled out as literals
 * because a renamed key would make values already stored on a device read as absent. Both classes
 * are static and work on one shared store, which the PrefsTest fixture provides. Several tests
 * plant a raw value first, to show how a getter treats a wrong type or an unusual number.
 */
#include "persistence/PrefsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;

class PrefsManagerTest : public test::PrefsTest {};

// SetCurrentAircraft needs nothing from an aircraft but GetId(), so this small type is enough,
// passed either as an object or as a pointer.
struct FakeAircraft {
  int id;
  int GetId() const { return id; }
};

TEST_F(PrefsManagerTest, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(PrefsManager::GetHighscore(), 0);
  EXPECT_EQ(PrefsManager::GetSoftCurrency(), 0);
  EXPECT_EQ(PrefsManager::GetHardCurrency(), 0);
  EXPECT_EQ(PrefsManager::GetInventoryPowerUp(PowerUpType::GHOST), 0);
  EXPECT_EQ(PrefsManager::GetStars(2, 5), 0);
  // The id defaults to 1, not 0, yet that default does not count as a chosen aircraft on the next
  // line.
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 1);
  EXPECT_FALSE(PrefsManager::HasCurrentAircraft());
  EXPECT_FALSE(PrefsManager::HasFirstPlayDate());
  EXPECT_FALSE(PrefsManager::IsNonConsumableAlreadyPurchased(3, "Falcon"));
  EXPECT_FALSE(PrefsManager::IsTutorialStepDone("turn-left"));
}

TEST_F(PrefsManagerTest, EachValueIsWrittenUnderItsKeyAndSurvivesARestart) {
  PrefsManager::SaveHighscore(321);
  PrefsManager::SaveSoftCurrency(40);
  PrefsManager::SaveHardCurrency(7);
  PrefsManager::SaveInventoryPowerUp(PowerUpType::SLOW_DOWN, 3);
  PrefsManager::SetCurrentAircraft(FakeAircraft{4});
  PrefsManager::SetNonConsumablePurchasedFlag(4, "Falcon");
  PrefsManager::SetTutorialStepDone("turn-left");
  // Values are read only after the restart, so they must come from storage and not from memory.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("highscore"), 321);
  EXPECT_EQ(PlayerPrefs::GetInt("walletSoftCurrencyAmount"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("walletHardCurrencyAmount"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("inventoryPowerUp_slow_down"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("current_aircraft"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("nonconsumable_purchased_4_Falcon"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("tutorial_turn-left"), 1);
  EXPECT_EQ(PrefsManager::GetHighscore(), 321);
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 4);
  EXPECT_TRUE(PrefsManager::HasCurrentAircraft());
  EXPECT_TRUE(PrefsManager::IsNonConsumableAlreadyPurchased(4, "Falcon"));
  EXPECT_TRUE(PrefsManager::IsTutorialStepDone("turn-left"));
}

TEST_F(PrefsManagerTest, InventoryKeysUseTheLowerCaseMemberName) {
  const std::pair<PowerUpType, const char*> cases[] = {
      {PowerUpType::EXPLOSIVE, "inventoryPowerUp_explosive"}, {PowerUpType::SHIELD, "inventoryPowerUp_shield"},
      {PowerUpType::SPEED_UP, "inventoryPowerUp_speed_up"},   {PowerUpType::SLOW_DOWN, "inventoryPowerUp_slow_down"},
      {PowerUpType::GHOST, "inventoryPowerUp_ghost"},         {PowerUpType::RANDOM, "inventoryPowerUp_random"},
  };
  for (auto [type, key] : cases) EXPECT_EQ(PrefsManager::InventoryPowerUpKey(type), key);
}

TEST_F(PrefsManagerTest, StarsKeepTheBestCount) {
  EXPECT_EQ(PrefsManager::StarsKey(2, 5), "stars_2_5");
  PrefsManager::SaveStars(1, 3, 3);
  // A worse result is ignored: 2 after 3 leaves 3.
  PrefsManager::SaveStars(1, 3, 2);
  EXPECT_EQ(PrefsManager::GetStars(1, 3), 3);
  // Lowering the stored value behind the manager's back shows that the comparison uses what is
  // stored now: 2 beats 1 and is written.
  PlayerPrefs::SetInt("stars_1_3", 1);
  PrefsManager::SaveStars(1, 3, 2);
  EXPECT_EQ(PrefsManager::GetStars(1, 3), 2);
  // Zero stars on an absent key writes nothing.
  PrefsManager::SaveStars(4, 0, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("stars_4_0"));
}

// A flag is set only by the integer 1. The integer 2, the text "1" and the float 1.0 all read as
// not set.
TEST_F(PrefsManagerTest, FlagsCountOnlyWhenExactlyOne) {
  PlayerPrefs::SetInt("nonconsumable_purchased_2_Jet", 2);
  PlayerPrefs::SetString("tutorial_token", "1");
  PlayerPrefs::SetFloat("nonconsumable_purchased_3_Kite", 1.0f);
  EXPECT_FALSE(PrefsManager::IsNonConsumableAlreadyPurchased(2, "Jet"));
  EXPECT_FALSE(PrefsManager::IsTutorialStepDone("token"));
  EXPECT_FALSE(PrefsManager::IsNonConsumableAlreadyPurchased(3, "Kite"));
}

// A stored 0 differs from an absent key: it reads back as 0 instead of the default 1, and both
// count as no aircraft.
TEST_F(PrefsManagerTest, CurrentAircraftZeroIsNoAircraft) {
  PlayerPrefs::SetInt("current_aircraft", 0);
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 0);
  EXPECT_FALSE(PrefsManager::HasCurrentAircraft());
  // The cast selects the pointer form. Passing null must not bring back the default id 1.
  PrefsManager::SetCurrentAircraft(static_cast<const FakeAircraft*>(nullptr));
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 0);
}

TEST_F(PrefsManagerTest, FirstPlayDateIsLocalTicksText) {
  engine::LocalClock::SetOverride(637'500'000'000'000'000);
  PrefsManager::SaveFirstPlayDate();
  // The clock override is static, so it is removed at once; otherwise later tests would read a
  // frozen time.
  engine::LocalClock::SetOverride(std::nullopt);
  EXPECT_TRUE(PrefsManager::HasFirstPlayDate());
  // The tick count has 18 digits, far beyond a 32-bit integer, so it is kept as decimal text.
  EXPECT_EQ(PlayerPrefs::GetString("firstPlayDate"), "637500000000000000");
}

}  // namespace
}  // namespace tarvik
