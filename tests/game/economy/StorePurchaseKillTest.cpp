// Kills a process in the middle of its store purchases with SIGKILL, over and over, and checks that
// no kill ever takes the price without the goods, and that a gem pack pays exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "economy/PurchaseDeliveryManager.h"
#include "economy/WalletManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/PrefsManager.h"
#include "support/KillSoak.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;

std::filesystem::path BuyerPath() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "store_buyer";
}

struct Round {
  int lines, delay;
};

std::vector<Round> Rounds(int count, int maxLines) {
  std::mt19937 rng(2020);
  std::vector<Round> rounds;
  for (int i = 0; i < count; ++i) {
    rounds.push_back({std::uniform_int_distribution<int>(0, maxLines)(rng), std::uniform_int_distribution<int>(0, 4000)(rng)});
  }
  return rounds;
}

TEST(StorePurchaseKill, AKilledPurchaseNeverChargesWithoutGranting) {
  test::TempDataDir data("tarvik-store-kill");
  constexpr int PRICE = 20, BUDGET = 400;
  for (const Round& r : Rounds(test::KillSoakRounds(8), 15)) {
    PlayerPrefs::DeleteAll();
    PrefsManager::SaveSoftCurrency(PRICE * BUDGET);
    PlayerPrefs::Close();
    auto run = test::RunAndKill(BuyerPath(), "powerups", data.path(), 0, BUDGET, r.lines, r.delay);
    ASSERT_TRUE(run.started) << "store_buyer not found at " << BuyerPath();
    ASSERT_TRUE(run.killed || run.exitCode == 0);
    const int coins = PrefsManager::GetSoftCurrency();
    const int shields = PrefsManager::GetInventoryPowerUp(PowerUpType::SHIELD);
    const int charged = (PRICE * BUDGET - coins) / PRICE;
    EXPECT_EQ((PRICE * BUDGET - coins) % PRICE, 0);
    // Granted first: at most the one in flight is granted and not yet charged.
    EXPECT_TRUE(shields == charged || shields == charged + 1) << shields << " shields, " << charged << " charged";
    if (run.lastConfirmed) {
      EXPECT_GE(static_cast<uint64_t>(charged), *run.lastConfirmed + 1);
    }
    PlayerPrefs::Close();
  }
}

TEST(StorePurchaseKill, AGemPackCutShortPaysOnceWhenTheStoreHandsItOverAgain) {
  test::TempDataDir data("tarvik-gems-kill");
  uint64_t next = 0;
  uint64_t paid = 0;  // transactions the store holds as paid
  for (const Round& r : Rounds(test::KillSoakRounds(8), 15)) {
    PlayerPrefs::Close();
    auto run = test::RunAndKill(BuyerPath(), "gems", data.path(), next, 1000, r.lines, r.delay);
    ASSERT_TRUE(run.started) << "store_buyer not found at " << BuyerPath();
    ASSERT_TRUE(run.killed || run.exitCode == 0);
    // The one in flight was paid too; the store hands every paid transaction over again at start-up.
    const uint64_t end = run.lastConfirmed ? *run.lastConfirmed + 2 : next + 1;
    paid += end - next;
    WalletManager::ResetForTests();
    for (uint64_t n = 0; n < end; ++n) PurchaseDeliveryManager::Deliver("t-" + std::to_string(n), "hard_currency_pack_50");
    ASSERT_EQ(static_cast<uint64_t>(WalletManager::GetHardCurrency()), 50 * paid)
        << "after transaction t-" << end - 1 << ", killed " << run.killed << ", confirmed " << (run.lastConfirmed ? static_cast<int64_t>(*run.lastConfirmed) : -1) << " next " << next;
    next = end;
  }
  WalletManager::ResetForTests();
}

}  // namespace
}  // namespace tarvik
