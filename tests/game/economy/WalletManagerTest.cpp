/*
 * Exercises the wallet's two stored balances, the cost and conversion formulas, and the currency
 * names. Wallet tests seed PlayerPrefs first, change a balance through WalletManager, then read it
 * back both from the wallet and from the store. Observers hear the resulting balance rather than
 * the amount of the change. They are registered by raw pointer with a static interface, so tests
 * that use them unregister their mocks before those go out of scope.
 */
#include "economy/WalletManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "economy/CurrencyExtension.h"
#include "economy/TarvikEconomy.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/LocalizationManager.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;
using ::testing::InSequence;
using ::testing::StrictMock;

class MockWalletObserver : public IWalletObserver {
 public:
  MOCK_METHOD(void, OnSoftCurrencyChange, (int), (override));
  MOCK_METHOD(void, OnHardCurrencyChange, (int), (override));
};

class WalletManagerTest : public test::PrefsTest {};

TEST_F(WalletManagerTest, BalancesComeFromTheStoreAndEveryChangeIsWrittenAtOnce) {
  PlayerPrefs::SetInt("walletSoftCurrencyAmount", 30);
  PlayerPrefs::SetInt("walletHardCurrencyAmount", 4);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 30);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 4);
  // 30 + 15 gives 45, and the store is read right after the call, with no separate save step
  // between.
  WalletManager::Add(Currency::SOFT_CURRENCY, 15);
  EXPECT_EQ(PlayerPrefs::GetInt("walletSoftCurrencyAmount"), 45);
  WalletManager::Remove(Currency::HARD_CURRENCY, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("walletHardCurrencyAmount"), 1);
  EXPECT_TRUE(WalletManager::HasEnough(45, Currency::SOFT_CURRENCY));
  EXPECT_FALSE(WalletManager::HasEnough(46, Currency::SOFT_CURRENCY));
  EXPECT_TRUE(WalletManager::HasEnough(1, Currency::HARD_CURRENCY));
  EXPECT_FALSE(WalletManager::HasEnough(2, Currency::HARD_CURRENCY));
}

TEST_F(WalletManagerTest, RemovingMoreThanTheBalanceLeavesZero) {
  PlayerPrefs::SetInt("walletSoftCurrencyAmount", 30);
  // A strict mock fails on any call that was not expected, so this also proves that the hard
  // currency callback stays silent.
  StrictMock<MockWalletObserver> observer;
  WalletManager::AddObservers(&observer);
  EXPECT_CALL(observer, OnSoftCurrencyChange(0));
  WalletManager::Remove(Currency::SOFT_CURRENCY, 50);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 0);
  // The default of -1 tells a stored zero apart from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("walletSoftCurrencyAmount", -1), 0);
  WalletManager::RemoveObservers(&observer);
}

TEST_F(WalletManagerTest, RefusedAmountsStillNotifyEveryObserverInOrder) {
  PlayerPrefs::SetInt("walletHardCurrencyAmount", 9);
  StrictMock<MockWalletObserver> first, second;
  WalletManager::AddObservers(&first);
  WalletManager::AddObservers(&second);
  WalletManager::AddObservers(&first);  // already there: still called once
  {
    InSequence order;
    // Two rounds are expected, one for adding -5 and one for removing 0. Both report the unchanged
    // balance of 9, and within a round the observers are called in the order they were registered.
    EXPECT_CALL(first, OnHardCurrencyChange(9));
    EXPECT_CALL(second, OnHardCurrencyChange(9));
    EXPECT_CALL(first, OnHardCurrencyChange(9));
    EXPECT_CALL(second, OnHardCurrencyChange(9));
  }
  WalletManager::Add(Currency::HARD_CURRENCY, -5);
  WalletManager::RemoveHardCurrency(0);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 9);
  WalletManager::RemoveObservers(&first);
  WalletManager::RemoveObservers(&second);
  WalletManager::AddHardCurrency(1);  // nobody is told any more
}

TEST_F(WalletManagerTest, CurrenciesOutsideTheWalletAreRefusedWithAWarning) {
  // With no expectations set, any notification fails the test. A currency the wallet does not hold
  // is therefore handled differently from a refused amount, which still notifies.
  StrictMock<MockWalletObserver> observer;
  WalletManager::AddObservers(&observer);
  EXPECT_FALSE(WalletManager::HasEnough(10, Currency::MONEY));
  WalletManager::Add(Currency::ADVERTISEMENT, 10);
  WalletManager::Remove(Currency::MONEY, 10);
  EXPECT_TRUE(log.Contains("[WalletManager]: {HasEnought} Não foi possível identificar a currency do tipo MONEY"));
  EXPECT_TRUE(log.Contains("[WalletManager]: {Add} Não foi possível identificar a currency do tipo ADVERTISEMENT"));
  EXPECT_TRUE(log.Contains("[WalletManager]: {Remove} Não foi possível identificar a currency do tipo MONEY"));
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 0);
  // Refusing the currency and reading the balance must not create the key either.
  EXPECT_FALSE(PlayerPrefs::HasKey("walletSoftCurrencyAmount"));
  WalletManager::RemoveObservers(&observer);
}

TEST_F(WalletManagerTest, BalancesSaturateAtTheLargest32BitValueInsteadOfWrapping) {
  // Adding 100 to INT_MAX - 10 would pass the limit by 90, so the sum has to be bounded before it
  // is stored as an int.
  PlayerPrefs::SetInt("walletSoftCurrencyAmount", INT_MAX - 10);
  PlayerPrefs::SetInt("walletHardCurrencyAmount", INT_MAX);
  WalletManager::AddSoftCurrency(100);
  WalletManager::AddHardCurrency(INT_MAX);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), INT_MAX);
  EXPECT_EQ(WalletManager::GetHardCurrency(), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("walletSoftCurrencyAmount"), INT_MAX);
  WalletManager::RemoveSoftCurrency(INT_MAX);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 0);
}

TEST(TarvikEconomyTest, ContinueCostIsTheSinglePrecisionProductFloored) {
  // The expected costs fit a rate of about 0.255 per point with a minimum of 1: 7 gives 1.785 and
  // so 1, 8 gives 2.04 and so 2, 100 gives 25.5 and so 25. For INT_MAX the exact product would
  // floor to 547,608,329, but floats of that size are 64 apart, which yields 547,608,320.
  // Computing in double would break that last case.
  const std::pair<int, int> cases[] = {{0, 1}, {7, 1}, {8, 2}, {100, 25}, {1000, 255}, {-50, 1}, {INT_MAX, 547608320}};
  for (auto [score, cost] : cases) EXPECT_EQ(TarvikEconomy::GetContinueCost(score), cost) << score;
}

TEST(TarvikEconomyTest, GemsConvertAt140CoinsAndSaturate) {
  EXPECT_EQ(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(3), 420);
  EXPECT_EQ(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(0), 0);
  // This is the largest count that still fits: 15,339,168 * 140 is 127 below INT_MAX, so one more
  // gem would overflow and is capped instead.
  EXPECT_EQ(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(15'339'168), 2'147'483'520);
  EXPECT_EQ(TarvikEconomy::ConvertHardCurrenyToSoftCurrency(15'339'169), INT_MAX);
}

TEST(CurrencyExtensionTest, NamesOfEveryCurrency) {
  EXPECT_EQ(CurrencyExtension::GetName(Currency::SOFT_CURRENCY), "Coin");
  EXPECT_EQ(CurrencyExtension::GetName(Currency::HARD_CURRENCY), "Gem");
  EXPECT_EQ(CurrencyExtension::GetName(Currency::MONEY), "MONEY");
  EXPECT_EQ(CurrencyExtension::GetName(Currency::ADVERTISEMENT), "ADVERTISEMENT");
  // A value outside the enum is named by its number.
  EXPECT_EQ(CurrencyExtension::GetName(static_cast<Currency>(9)), "9");
  EXPECT_EQ(CurrencyExtension::GetLocalizedName(Currency::MONEY), "MONEY");
  // Comparing with the looked-up text keeps the test independent of the active language.
  EXPECT_EQ(CurrencyExtension::GetLocalizedName(Currency::SOFT_CURRENCY), LocalizationManager::GetText("currency.coin"));
  EXPECT_EQ(CurrencyExtension::GetLocalizedName(Currency::HARD_CURRENCY), LocalizationManager::GetText("currency.gem"));
}

}  // namespace
}  // namespace tarvik
