/*
 * Gem pack purchases run here through InAppPurchaseManager against SandboxAppStore, with checks on
 * which callback answers and what the wallet holds. A purchase goes StartStore, Buy, Frame, a
 * press in the sandbox dialog, then Advance, because the store's answer comes on a later frame
 * than the press. Answers collects the callbacks that ran, while ServiceSettings stages the
 * outcome beforehand. The manager is a singleton, and resetting it halfway through a test plays a
 * restart of the game: the sandbox keeps its transactions across that reset.
 */
#include <gtest/gtest.h>

#include "support/ServicesFixture.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/WalletManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/platform/SandboxAppStore.h"

namespace tarvik::test {
namespace {

using engine::platform::SandboxAppStore;
using engine::platform::ServiceSettings;

// The callbacks capture this, so an Answers must stay where it is for as long as a purchase may
// still answer. The list keeps order and repeats, so comparing it with a one-element vector proves
// both which callback ran and that it ran once.
struct Answers {
  std::vector<std::string> heard;
  InAppPurchaseManager::Callback complete() { return [this] { heard.push_back("complete"); }; }
  InAppPurchaseManager::Callback fail() { return [this] { heard.push_back("fail"); }; }
  InAppPurchaseManager::Callback cancelled() { return [this] { heard.push_back("cancelled"); }; }
};

class PurchasesTest : public ServicesFixture {
 protected:
  // The test's local Answers are gone by now, so the manager that was given callbacks into them is
  // dropped before the fixture comes down.
  void TearDown() override {
    InAppPurchaseManager::ResetInstance();
    ServicesFixture::TearDown();
  }
  InAppPurchaseManager& Store() { return *InAppPurchaseManager::GetInstance(); }
  // The callback writes to a local, so the store has to answer within this one Frame. A failed
  // ASSERT here only leaves the helper; the calling test carries on.
  void StartStore() {
    bool ready = false;
    Store().Init([&] { ready = true; }, nullptr);
    Frame();
    ASSERT_TRUE(ready);
  }
  void Buy(const std::string& id, Answers& a) { Store().Buy(id, a.complete(), a.fail(), a.cancelled()); }
};

TEST_F(PurchasesTest, StoreListsTheFivePacksWithTitlesPricesAndCurrencies) {
  StartStore();
  auto metadata = Store().GetConsumablesMetadata();
  ASSERT_EQ(metadata.size(), 5u);
  // The entries are optionals, so each is checked before the lines below dereference some of them.
  for (const auto& m : metadata) ASSERT_TRUE(m.has_value());
  EXPECT_EQ(metadata[0]->localizedTitle, "50 Gems (Tarvik)");
  EXPECT_DOUBLE_EQ(metadata[4]->localizedPrice, 29.99);
  EXPECT_EQ(metadata[2]->isoCurrencyCode, "USD");
  EXPECT_EQ(Store().GetProductById("no_such_pack"), nullptr);
}

TEST_F(PurchasesTest, EachOutcomeOfTheDialogReachesOnlyItsCallbackOnce) {
  StartStore();
  struct Case {
    const char* name;
    ServiceSettings::Purchase buy;
    bool pressCancel;
    const char* heard;
  };
  // The last case stages Complete but presses cancel, so its "cancelled" can only come from the
  // button.
  const Case cases[] = {
      {"completed", ServiceSettings::Purchase::Complete, false, "complete"},
      {"payment declined", ServiceSettings::Purchase::Fail, false, "fail"},
      {"cancelled in the store", ServiceSettings::Purchase::Cancel, false, "cancelled"},
      {"cancel button", ServiceSettings::Purchase::Complete, true, "cancelled"},
  };
  // The cases share one started store, so a purchase left open by one would disturb the next; the
  // last checks of the loop rule that out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceSettings::Current().purchase = c.buy;
    Answers a;
    Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_250, a);
    Frame();
    ASSERT_TRUE(SandboxAppStore::IsDialogShowing());
    EXPECT_EQ(SandboxAppStore::DialogProductId(), "hard_currency_pack_250");
    c.pressCancel ? SandboxAppStore::PressCancel() : SandboxAppStore::PressBuy();
    EXPECT_TRUE(a.heard.empty());  // the store answers on a later frame
    Advance(0.1);
    EXPECT_EQ(a.heard, std::vector<std::string>{c.heard});
    EXPECT_FALSE(Store().IsPurchaseInProgress());
    EXPECT_TRUE(SandboxAppStore::PendingPurchases().empty());
  }
  // Of the four cases only "completed" leaves a transaction behind.
  EXPECT_EQ(SandboxAppStore::CompletedTransactions().size(), 1u);
}

// A caller showing a spinner must always hear back.
TEST_F(PurchasesTest, BuyThatCannotStartAnswersFail) {
  Answers a;
  Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_50, a);  // before the store answered
  // No frame has run, so the refusal was given inside Buy itself.
  EXPECT_EQ(a.heard, std::vector<std::string>{"fail"});
  StartStore();
  Buy("hard_currency_pack_9", a);
  Advance(0.1);
  // Both attempts share one Answers: two entries mean one "fail" each, the second for an id the
  // started store does not know.
  EXPECT_EQ(a.heard, (std::vector<std::string>{"fail", "fail"}));
  EXPECT_FALSE(SandboxAppStore::IsDialogShowing());
  EXPECT_TRUE(log.Contains("[InAppPurchaseManager]: {Buy} A loja não foi iniciada"));
  EXPECT_TRUE(log.Contains("[InAppPurchaseManager]: {Buy} Produto hard_currency_pack_9 não encontrado."));
  EXPECT_EQ(WalletManager::GetHardCurrency(), 0);
}

TEST_F(PurchasesTest, FailedStoreStartStaysUninitialised) {
  ServiceSettings::Current().storeAvailable = false;
  bool failed = false;
  Store().Init(nullptr, [&] { failed = true; });
  Frame();
  EXPECT_TRUE(failed);
  EXPECT_FALSE(Store().IsInitialized());
  // After a failed start the list still has its slot, but the product in it is null.
  EXPECT_TRUE(Store().GetConsumables()[0] == nullptr);
}

// A second purchase while one is in flight must not take over the first one's answer.
TEST_F(PurchasesTest, SecondBuyWhileOneIsOpenIsRefusedAndTheFirstKeepsItsAnswer) {
  StartStore();
  Answers first, second;
  Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_50, first);
  // No frame runs between the two calls, so the refusal cannot depend on the first dialog being
  // open already.
  Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_500, second);
  EXPECT_EQ(second.heard, std::vector<std::string>{"fail"});
  Frame();
  SandboxAppStore::PressBuy();
  Advance(0.1);
  EXPECT_EQ(first.heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(second.heard.size(), 1u);
}

TEST_F(PurchasesTest, AGemPackPaysItsGemsBeforeItsCallbackAndEachTransactionOnce) {
  StartStore();
  Answers a;
  // Starting at -1 tells a callback that never ran from one that ran before the gems were paid,
  // which would read 0.
  int gemsWhenHeard = -1;
  Store().Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_250, [&] { gemsWhenHeard = WalletManager::GetHardCurrency(); },
              a.fail(), a.cancelled());
  Frame();
  SandboxAppStore::PressBuy();
  Advance(0.1);
  EXPECT_EQ(gemsWhenHeard, 250);
  ASSERT_EQ(SandboxAppStore::CompletedTransactions().size(), 1u);
  const std::string transaction = SandboxAppStore::CompletedTransactions().front();

  // The same transaction handed over again, in this run and in a later one, pays nothing more.
  engine::platform::PurchaseEvent again{*Store().GetProductById(InAppPurchaseManager::HARD_CURRENCY_PACK_250), transaction};
  // Complete is returned although nothing is paid.
  EXPECT_EQ(Store().ProcessPurchase(again), engine::platform::PurchaseProcessingResult::Complete);
  // Manager, wallet and open prefs all go, so the next start can know the transaction only from
  // storage. Were it forgotten, the wallet would end at 500 instead of 250.
  InAppPurchaseManager::ResetInstance();
  WalletManager::ResetForTests();
  engine::PlayerPrefs::Close();
  StartStore();
  EXPECT_EQ(Store().ProcessPurchase(again), engine::platform::PurchaseProcessingResult::Complete);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 250);
  EXPECT_TRUE(a.heard.empty());
}

TEST_F(PurchasesTest, APackPaidWhileTheGameWentAwayIsCreditedAtTheNextStart) {
  StartStore();
  Answers a;
  Buy(InAppPurchaseManager::HARD_CURRENCY_PACK_1000, a);
  Frame();
  SandboxAppStore::PressBuy();
  // The game goes away before the store's answer arrives.
  InAppPurchaseManager::ResetInstance();
  ASSERT_EQ(SandboxAppStore::PendingPurchases().size(), 1u);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 0);

  StartStore();  // the next run: the store hands the paid purchase over again
  Advance(0.1);
  // The callbacks were given to the manager that was reset, so the gems arrive without anyone
  // being told.
  EXPECT_TRUE(a.heard.empty());
  EXPECT_EQ(WalletManager::GetHardCurrency(), 1000);
  EXPECT_TRUE(SandboxAppStore::PendingPurchases().empty());

  // A product the game cannot hand over by itself stays with the store until someone waits for it.
  engine::platform::PurchaseEvent other;
  other.product.id = "a_product_without_gems";
  other.transactionId = "t-2";
  EXPECT_EQ(Store().ProcessPurchase(other), engine::platform::PurchaseProcessingResult::Pending);
  EXPECT_TRUE(log.Contains("mantida pendente na loja"));
}

}  // namespace
}  // namespace tarvik::test
