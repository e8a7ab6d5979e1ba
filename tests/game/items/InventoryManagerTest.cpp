/*
 * Checks that the power-up counts, their stored copies and the observer calls stay in step. Counts
 * go in through stored preferences and Init, or through Add and Remove, and come out through
 * GetAmount, HasEnought, the preference keys and the observer. The inventory is used through
 * static calls, so the fixture registers its observer before a test and removes it afterwards.
 */
#include "items/InventoryManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/PlayerPrefs.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;
using ::testing::StrictMock;

class MockInventoryObserver : public IPowerUpInventoryObserver {
 public:
  MOCK_METHOD(void, OnPowerUpAmountChange, (PowerUpType, int), (override));
};

// The strict mock turns a notification without a matching EXPECT_CALL into a failure, so a test
// that sets no expectation also proves that observers hear nothing.
class InventoryManagerTest : public test::PrefsTest {
 protected:
  void SetUp() override { InventoryManager::AddPowerUpObserver(&observer); }
  // The inventory was given the address of a fixture member, so it must be taken back before the
  // fixture is destroyed.
  void TearDown() override { InventoryManager::RemovePowerUpObserver(&observer); }
  StrictMock<MockInventoryObserver> observer;
};

TEST_F(InventoryManagerTest, InitRestoresTheStoredCounts) {
  PlayerPrefs::SetInt("inventoryPowerUp_shield", 2);
  PlayerPrefs::SetInt("inventoryPowerUp_speed_up", 0);
  PlayerPrefs::SetInt("inventoryPowerUp_ghost", -3);
  // Only the positive count is announced. The stored 0 and -3 both end as 0, and the strict mock
  // would reject a call for either of them.
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::SHIELD, 2));
  InventoryManager::Init();
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SHIELD), 2);
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SPEED_UP), 0);
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::GHOST), 0);
  EXPECT_FALSE(InventoryManager::HasEnought(PowerUpType::SPEED_UP, 1));
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(InventoryManagerTest, AddAndRemoveWriteThroughAndNotify) {
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::SLOW_DOWN, 3));
  InventoryManager::Add(PowerUpType::SLOW_DOWN, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("inventoryPowerUp_slow_down"), 3);
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::SLOW_DOWN, 2));
  InventoryManager::Remove(PowerUpType::SLOW_DOWN, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("inventoryPowerUp_slow_down"), 2);
  EXPECT_TRUE(InventoryManager::HasEnought(PowerUpType::SLOW_DOWN, 2));
  EXPECT_FALSE(InventoryManager::HasEnought(PowerUpType::SLOW_DOWN, 3));
  // Asking for 0 is refused even though 2 are owned, so a zero request cannot be used as a check
  // that always passes.
  EXPECT_FALSE(InventoryManager::HasEnought(PowerUpType::SLOW_DOWN, 0));
}

TEST_F(InventoryManagerTest, RefusedChangesWarnAndTouchNothing) {
  InventoryManager::Add(PowerUpType::SHIELD, 0);
  InventoryManager::Remove(PowerUpType::EXPLOSIVE, -2);
  // The amount is valid here, but no GHOST is owned, so the refusal comes from the missing entry
  // and has its own message.
  InventoryManager::Remove(PowerUpType::GHOST, 1);
  EXPECT_TRUE(log.Contains(
      "[InventoryManager]: {Add} Tentando adicionar uma quantidade NEGATIVA ou NULA (0) de power-ups (SHIELD)."));
  EXPECT_TRUE(log.Contains(
      "[InventoryManager]: {Remove} Tentando remover uma quantidade NEGATIVA ou NULA (-2) de power-ups (EXPLOSIVE)."));
  EXPECT_TRUE(log.Contains("[InventoryManager]: {Remove} Tentando remover um PowerUp (GHOST) que não existe."));
  EXPECT_FALSE(PlayerPrefs::HasKey("inventoryPowerUp_shield"));
  EXPECT_FALSE(PlayerPrefs::HasKey("inventoryPowerUp_ghost"));
}

TEST_F(InventoryManagerTest, RemovingMoreThanOwnedLeavesZeroAndStillNotifies) {
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::GHOST, 2));
  InventoryManager::Add(PowerUpType::GHOST, 2);
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::GHOST, 0));
  InventoryManager::Remove(PowerUpType::GHOST, 3);
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::GHOST), 0);
  // The default of -1 tells a stored 0 from a missing key: the entry must still be written when
  // the count reaches zero.
  EXPECT_EQ(PlayerPrefs::GetInt("inventoryPowerUp_ghost", -1), 0);
  EXPECT_TRUE(log.Contains("[InventoryManager]: {Remove} Tentando remover mais power-ups (GHOST) do que realmente "
                           "existe. (Quantidade atual:2; Quantidade para remover: 3)."));
}

TEST_F(InventoryManagerTest, CountsSaturateInsteadOfWrapping) {
  // Both additions notify, although the second leaves the count as it was: INT_MAX plus 1 stays
  // INT_MAX and does not wrap to a negative number.
  EXPECT_CALL(observer, OnPowerUpAmountChange(PowerUpType::RANDOM, INT_MAX)).Times(2);
  InventoryManager::Add(PowerUpType::RANDOM, INT_MAX);
  InventoryManager::Add(PowerUpType::RANDOM, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("inventoryPowerUp_random"), INT_MAX);
}

}  // namespace
}  // namespace tarvik
