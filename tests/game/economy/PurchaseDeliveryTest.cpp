#include "economy/PurchaseDeliveryManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "economy/WalletManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/PrefsManager.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;

class PurchaseDeliveryTest : public test::PrefsTest {};

TEST_F(PurchaseDeliveryTest, PacksPayTheGemsInTheirIdOncePerTransaction) {
  PrefsManager::SaveHardCurrency(5);
  EXPECT_TRUE(PurchaseDeliveryManager::Deliver("t-1", "hard_currency_pack_50"));
  EXPECT_TRUE(PurchaseDeliveryManager::Deliver("t-1", "hard_currency_pack_50"));
  EXPECT_TRUE(PurchaseDeliveryManager::Deliver("t-2", "hard_currency_pack_2500"));
  EXPECT_EQ(WalletManager::GetHardCurrency(), 2555);
  EXPECT_EQ(PrefsManager::GetHardCurrency(), 2555);
  EXPECT_FALSE(PlayerPrefs::HasKey(PurchaseDeliveryManager::JOURNAL_KEY));
  for (const char* notAPack : {"no_such_product", "hard_currency_pack_", "hard_currency_pack_-5", "hard_currency_pack_9x"}) {
    EXPECT_FALSE(PurchaseDeliveryManager::Deliver("t-3", notAPack)) << notAPack;
  }
  EXPECT_EQ(WalletManager::GetHardCurrency(), 2555);
}

TEST_F(PurchaseDeliveryTest, TheBalanceStopsAtTheLargestValueInsteadOfWrapping) {
  PrefsManager::SaveHardCurrency(INT_MAX - 10);
  PurchaseDeliveryManager::Deliver("t-1", "hard_currency_pack_50");
  EXPECT_EQ(WalletManager::GetHardCurrency(), INT_MAX);
}

// The states a kill can leave between the journal and its clearing: the wallet finishes the credit
// when it is next built, to the balance the journal names, and marks the transaction paid.
TEST_F(PurchaseDeliveryTest, ACreditCutShortIsFinishedOnceWhenTheWalletIsNextBuilt) {
  struct Case {
    const char* name;
    int balanceOnDisk;
    bool markedDelivered;
  };
  const Case cases[] = {
      {"killed before the balance", 5, false},
      {"killed after the balance", 55, false},
      {"killed after the mark", 55, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalletManager::ResetForTests();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(PurchaseDeliveryManager::JOURNAL_KEY, "t-9\n55");
    PrefsManager::SaveHardCurrency(c.balanceOnDisk);
    if (c.markedDelivered) PlayerPrefs::SetInt(std::string(PurchaseDeliveryManager::DELIVERED_PREFIX) + "t-9", 1);
    Restart();
    EXPECT_EQ(WalletManager::GetHardCurrency(), 55);
    EXPECT_FALSE(PlayerPrefs::HasKey(PurchaseDeliveryManager::JOURNAL_KEY));
    // The store hands the transaction over again: nothing more is paid.
    EXPECT_TRUE(PurchaseDeliveryManager::Deliver("t-9", "hard_currency_pack_50"));
    EXPECT_EQ(WalletManager::GetHardCurrency(), 55);
  }
  // The store hands the interrupted transaction over before anything else touched the wallet.
  WalletManager::ResetForTests();
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString(PurchaseDeliveryManager::JOURNAL_KEY, "t-9\n55");
  PrefsManager::SaveHardCurrency(5);
  Restart();
  EXPECT_TRUE(PurchaseDeliveryManager::Deliver("t-9", "hard_currency_pack_50"));
  EXPECT_EQ(WalletManager::GetHardCurrency(), 55);

  WalletManager::ResetForTests();
  PlayerPrefs::SetString(PurchaseDeliveryManager::JOURNAL_KEY, "garbage");
  EXPECT_EQ(WalletManager::GetHardCurrency(), 55);
  EXPECT_TRUE(log.Contains("Registro de entrega ilegível"));
}

}  // namespace
}  // namespace tarvik
