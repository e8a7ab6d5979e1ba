/*
 * Runs the store popup on the game's own wallet, inventory and aircraft manager, while videos stay
 * scripted by the base fixture. A test first sets balances, flags or services, then opens the
 * store, presses a row and reads back the balance, the stock and the labels. That order matters
 * because the sections are built on each show from the state of that moment. Rows are cleared
 * after a hide, so a row pointer must not be kept across one; look it up again by name.
 */
#include <gtest/gtest.h>

#include "economy/StoreManager.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "flight/AircraftManager.h"
#include "items/InventoryManager.h"
#include "persistence/PrefsManager.h"
#include "ui/ScreenNames.h"
#include "ui/StorePopup.h"
#include "ui/CurrencyConversionPopup.h"
#include "items/FloatingTextManager.h"
#include "economy/HardCurrencyStoreItem.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SandboxAppStore.h"
#include "engine/platform/ServiceSettings.h"
#include <climits>
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

// The id decides the sprite path, so id 2 gives "aircraft/2/forward", the value the panel test
// compares with.
Aircraft Plane(const std::string& name, int id, int price) {
  return Aircraft(name, id, "", price, {}, "aircraft/" + std::to_string(id) + "/forward", "", "");
}

class StorePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Needs the scene that the base set-up creates. The Sparrow costs nothing and is the aircraft
    // selected at the start; the other two have to be owned first.
    hangar = Create("AircraftManager")->AddComponent<AircraftManager>(
        std::vector<Aircraft>{Plane("Sparrow", 1, 0), Plane("Falcon", 2, 750), Plane("Hornet", 3, 2000)});
  }
  StorePopup* Open() {
    UIManager::Show(ScreenNames::STORE_POPUP);
    Advance(0.5);  // the popup has scaled in
    return ScreenAs<StorePopup>(ScreenNames::STORE_POPUP);
  }
  // Also finds rows that are switched off, unlike RowNames, so a test can check that a collected
  // row is hidden. Null when no row has the name.
  StoreScreenItem* RowNamed(StorePopup* store, const std::string& name) {
    for (StoreScreenItem* row : store->GetRows()) {
      if (row->GetStoreItem()->GetName() == name) return row;
    }
    return nullptr;
  }
  std::vector<std::string> RowNames(StorePopup* store) {
    std::vector<std::string> names;
    for (StoreScreenItem* row : store->GetRows()) {
      if (row->gameObject()->activeSelf()) names.push_back(row->GetStoreItem()->GetName());
    }
    return names;
  }
  AircraftManager* hangar = nullptr;
};

TEST_F(StorePopupTest, EveryShowRebuildsTheSectionsFromTheCatalogue) {
  StorePopup* store = Open();
  ASSERT_NE(store, nullptr);
  // Order counts as well as content: power-ups first, then the aircraft in the order the fixture
  // lists them.
  const std::vector<std::string> expected{"Speed up", "Slow down", "Explosive", "Shield", "Ghost",
                                          "Sparrow", "Falcon", "Hornet"};
  EXPECT_EQ(RowNames(store), expected);  // no video ready: no promotional row
  ASSERT_EQ(store->GetSections().size(), 3u);
  // The third section exists although it adds no name to the list above.
  EXPECT_EQ(store->GetSections()[2]->GetStoreSection(), StoreSection::HARD_CURRENCY);  // unable to connect
  // Repeated shows must neither double the rows nor lose any; the rows are gone one frame after
  // each hide.
  for (int i = 0; i < 3; ++i) {
    UIManager::Hide(ScreenNames::STORE_POPUP);
    Frame();
    EXPECT_TRUE(store->GetRows().empty());
    store = Open();
  }
  EXPECT_EQ(RowNames(store), expected);
}
TEST_F(StorePopupTest, TooFewCoinsShowTheMessageAndChangeNothing) {
  auto* texts = Create("FloatingTexts")->AddComponent<FloatingTextManager>();
  // One coin short: the row costs 5, so 4 is refused, and the single coin added below makes the
  // purchase possible and leaves exactly 0.
  PrefsManager::SaveSoftCurrency(4);
  StorePopup* store = Open();
  StoreScreenItem* speedUp = RowNamed(store, "Speed up");
  ASSERT_NE(speedUp, nullptr);
  Click(speedUp->GetPurchaseButton());
  EXPECT_EQ(texts->GetShownCount(), 1);
  EXPECT_EQ(texts->GetLastShown().text, "Not enough coins!");
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 4);
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SPEED_UP), 0);

  WalletManager::AddSoftCurrency(1);
  Click(RowNamed(store, "Speed up")->GetPurchaseButton());
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 0);
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SPEED_UP), 1);
  // Still one message, the earlier refusal; a purchase that succeeds adds none.
  EXPECT_EQ(texts->GetShownCount(), 1);
}

TEST_F(StorePopupTest, AircraftRowsSelectOwnedOnesAndABuyOpensThePanel) {
  // 800 coins pay for the Falcon at 750 and leave 50. The Hornet at 2000 is out of reach, so it
  // can be selected only because of the flag set next.
  PrefsManager::SaveSoftCurrency(800);
  PrefsManager::SetNonConsumablePurchasedFlag(3, "Hornet");
  StorePopup* store = Open();
  // Both helpers look the row up on each call, so they read the label and button as they are after
  // the purchase, too.
  auto label = [&](const char* name) { return RowNamed(store, name)->GetPriceText()->text(); };
  auto enabled = [&](const char* name) { return RowNamed(store, name)->GetPurchaseButton()->interactable(); };
  EXPECT_EQ(label("Sparrow"), "SELECTED");
  EXPECT_FALSE(enabled("Sparrow"));
  EXPECT_EQ(label("Hornet"), "SELECT");
  EXPECT_TRUE(enabled("Hornet"));
  EXPECT_EQ(label("Falcon"), "750");

  // Click aims at a position on the canvas, so the row has to be scrolled into view, and a frame
  // run, before the press.
  store->ScrollTo(StoreSection::AIRCRAFT);
  Frame();
  Click(RowNamed(store, "Falcon")->GetPurchaseButton());
  // Buying also selects: the hangar switches to the Falcon and the Sparrow falls back from
  // SELECTED to SELECT.
  EXPECT_EQ(hangar->GetCurrentAircraft()->GetId(), 2);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 50);
  EXPECT_EQ(label("Falcon"), "SELECTED");
  EXPECT_EQ(label("Sparrow"), "SELECT");
  EXPECT_TRUE(store->GetAircraftContainer()->IsShowing());
  EXPECT_EQ(store->GetAircraftContainer()->GetNewAircraftImage()->sprite(), "aircraft/2/forward");
  // The back key closes the panel first, then the store.
  PressKey(engine::KeyCode::Escape);
  Advance(0.5);
  EXPECT_FALSE(store->GetAircraftContainer()->IsShowing());
  EXPECT_TRUE(Visible(ScreenNames::STORE_POPUP));
  // Once the panel has closed, the picture of the current aircraft is the Falcon as well.
  EXPECT_EQ(store->GetAircraftContainer()->GetCurrentAircraftImage()->sprite(), "aircraft/2/forward");
}

TEST_F(StorePopupTest, ThePromotionalRowNeedsAVideoAndGoesOnceCollected) {
  // Set before opening, because the row is added only if a video is ready when the sections are
  // built.
  videoReady = true;
  StorePopup* store = Open();
  StoreScreenItem* promo = RowNamed(store, "Random power-up");
  ASSERT_NE(promo, nullptr);
  EXPECT_EQ(promo->GetPriceText()->text(), "FREE");
  // The fixture's video answers true inside this call, so the reward is already paid on the next
  // line.
  promo->OnPurchaseButtonClick();  // the video plays to its end
  EXPECT_EQ(calls.videos, 1);
  int total = 0;
  // Which power-up comes is random, so the test adds up the stock of every kind and expects one in
  // total.
  for (PowerUpType t : kPowerUpTypes) total += InventoryManager::GetAmount(t);
  EXPECT_EQ(total, 1);
  EXPECT_FALSE(RowNamed(store, "Random power-up")->gameObject()->activeSelf());
  UIManager::Hide(ScreenNames::STORE_POPUP);
  Frame();
  EXPECT_EQ(RowNamed(Open(), "Random power-up"), nullptr);  // the bonus waits its delay
}

TEST_F(StorePopupTest, ARowWaitingForItsVideoStopsListeningWhenTheStoreIsCleared) {
  videoReady = true;
  std::function<void(bool)> answer;
  // Replaces the fixture's immediate answer with one the test holds back until the row has been
  // cleared.
  ScreenServices::Get().showVideoAd = [&answer](std::function<void(bool)> done) { answer = std::move(done); };
  StorePopup* store = Open();
  RowNamed(store, "Random power-up")->OnPurchaseButtonClick();
  ASSERT_TRUE(answer);
  UIManager::Hide(ScreenNames::STORE_POPUP);
  Frame();
  answer(true);  // the row is gone: nobody hears it
  Frame();
  int total = 0;
  for (PowerUpType t : kPowerUpTypes) total += InventoryManager::GetAmount(t);
  // The late answer must neither reach the removed row nor pay a power-up.
  EXPECT_EQ(total, 0);
}

// The purchasing service has not started: the spinner must not stay up forever.
TEST_F(StorePopupTest, AGemPackThatCannotBeBoughtShowsThePurchaseError) {
  StorePopup* store = Open();
  // The row is looked up below as "50 Gems": the part of the store title in brackets is not in the
  // row's name.
  engine::platform::ProductMetadata pack{"50 Gems (Tarvik)", "", 0.99, "USD", ""};
  store->AddStoreItem(std::make_shared<HardCurrencyStoreItem>("hard_currency_pack_50", pack));
  StoreScreenItem* row = RowNamed(store, "50 Gems");
  ASSERT_NE(row, nullptr);
  row->OnPurchaseButtonClick();
  Frame();
  EXPECT_FALSE(store->IsStoreLoadingShown());
  EXPECT_TRUE(Visible(ScreenNames::PURCHASE_ERROR_POPUP));
  EXPECT_EQ(WalletManager::GetHardCurrency(), 0);
}

// The sandbox app store behind the gems section: the spinner covers the wait, a bought pack pays
// its gems once, a cancelled one nothing; either way the spinner goes.
TEST_F(StorePopupTest, GemPacksAreBoughtThroughTheAppStoreSheet) {
  auto& settings = engine::platform::ServiceSettings::Current();
  // With no answer delay, a single frame is enough for the store to start and for its sheet to
  // appear.
  settings.answerSeconds = 0.0f;
  engine::platform::PlatformServices::Ensure(scene());
  // Purchasing has to be running before the store opens, since the gem rows are made on show.
  InAppPurchaseManager::GetInstance()->Init();
  Frame();
  ASSERT_TRUE(InAppPurchaseManager::GetInstance()->IsInitialized());
  StorePopup* store = Open();
  // Buying comes first on purpose: the balance must read 250 after both rounds, which shows that
  // the pack paid once and that cancelling added nothing.
  for (bool buy : {true, false}) {
    SCOPED_TRACE(buy ? "bought" : "cancelled");
    StoreScreenItem* row = RowNamed(store, "250 Gems");
    ASSERT_NE(row, nullptr);
    row->OnPurchaseButtonClick();
    // Checked before any frame runs, so the spinner has to come up in the click itself.
    EXPECT_TRUE(store->IsStoreLoadingShown());
    Frame();
    ASSERT_TRUE(engine::platform::SandboxAppStore::IsDialogShowing());
    buy ? engine::platform::SandboxAppStore::PressBuy() : engine::platform::SandboxAppStore::PressCancel();
    Advance(0.1);
    EXPECT_FALSE(store->IsStoreLoadingShown());
    EXPECT_EQ(WalletManager::GetHardCurrency(), 250);
    EXPECT_FALSE(Visible(ScreenNames::PURCHASE_ERROR_POPUP));
  }
  // These services and settings are shared by the whole process and would otherwise reach the next
  // test.
  InAppPurchaseManager::ResetInstance();
  engine::platform::PlatformServices::ResetAll();
  engine::platform::ServiceSettings::Reset();
}

TEST_F(StorePopupTest, ASectionWithoutARowFactoryIsLeftOut) {
  // Fetched without showing it, so the factory is gone before the first show builds the sections.
  StorePopup* store = ScreenAs<StorePopup>(ScreenNames::STORE_POPUP);
  store->storeScreenItemFactories.erase(store->storeScreenItemFactories.begin() + 1);  // the aircraft's
  store = Open();
  EXPECT_EQ(store->GetSection(StoreSection::AIRCRAFT), nullptr);
  // A power-up row is still there, so leaving out one section does not stop the others from being
  // built.
  EXPECT_NE(RowNamed(store, "Shield"), nullptr);
  EXPECT_TRUE(log.Contains("[StorePopup]: {AddStoreItem} Nenhum modelo de item para a seção Aircrafts"));
}

TEST_F(StorePopupTest, ABalanceChangeCountsUpToTheNewAmount) {
  PrefsManager::SaveSoftCurrency(10);
  StorePopup* store = Open();
  CurrencyDisplay* display = store->GetCurrencyDisplay();
  EXPECT_EQ(display->GetSoftCurrencyText()->text(), "10");
  WalletManager::AddSoftCurrency(140);
  // The amount runs from 10 to 150. After 0.6 seconds it must lie strictly between the two, and
  // after 2 seconds in all the text shows the final sum.
  Advance(0.6);
  EXPECT_GT(display->GetShownSoftCurrency(), 10);
  EXPECT_LT(display->GetShownSoftCurrency(), 150);
  Advance(1.4);
  EXPECT_EQ(display->GetSoftCurrencyText()->text(), "150");
}

TEST_F(StorePopupTest, ConversionPaysCoinsForGemsOrKeepsThemUntilThereAreMore) {
  using P = CurrencyConversionPopup;
  PrefsManager::SaveHardCurrency(3);
  UIManager::Show(ScreenNames::CONVERT_CURRENCY_POPUP, std::make_shared<CurrencyConversionPopupParameter>(3));
  ScreenAs<P>(ScreenNames::CONVERT_CURRENCY_POPUP)->OnConfirmButtonClick();
  // Three gems give 420 coins, so one gem is worth 140.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 420);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 0);
  EXPECT_FALSE(Visible(ScreenNames::CONVERT_CURRENCY_POPUP));

  WalletManager::AddHardCurrency(5);
  EXPECT_TRUE(P::ShouldOffer(5));
  UIManager::Show(ScreenNames::CONVERT_CURRENCY_POPUP, std::make_shared<CurrencyConversionPopupParameter>(5));
  PressKey(engine::KeyCode::Escape);  // keeps the gems
  EXPECT_EQ(WalletManager::GetHardCurrency(), 5);
  // Declining is remembered with the balance it was made at: 5 gems are not offered again, 6 are.
  EXPECT_FALSE(P::ShouldOffer(5));
  EXPECT_TRUE(P::ShouldOffer(6));

  // A coin balance near the top takes only the gems it has room for.
  PrefsManager::SaveSoftCurrency(INT_MAX - 300);
  // The line above saves past WalletManager, so the reset makes it take up the new balance.
  WalletManager::ResetForTests();
  // There is room for 300 coins. Two gems make 280 and a third would overflow the int, so 2 of the
  // 5 are converted, the balance ends 20 below INT_MAX and 3 gems stay.
  EXPECT_EQ(P::Convert(5), 2);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), INT_MAX - 20);
  EXPECT_EQ(WalletManager::GetHardCurrency(), 3);
}

}  // namespace
}  // namespace tarvik::test
