/*
 * Checks what the store offers, what a purchase takes and grants, and how names and prices are
 * written. A test sets up a language and an aircraft catalogue, asks StoreManager for its items
 * and sends them through Buy, which turns the purchase callbacks into counts. The effects are then
 * read back from the wallet, the inventory, the hangar and the saved preferences. The store list
 * is built once and kept, so the language and the catalogue must be in place before a test first
 * asks for items, and a simulated restart has to reset the managers. The last tests cover title
 * stems, number formats and Decimal on their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "economy/AdvertisementBonusManager.h"
#include "economy/ApplicationStoreStoreItem.h"
#include "economy/StoreManager.h"
#include "economy/StoreSectionExtension.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "flight/AircraftManager.h"
#include "items/InventoryManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PrefsManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;

Aircraft Plane(const std::string& name, int id, int price) {
  return Aircraft(name, id, "", price, {}, "aircraft/" + std::to_string(id) + "/forward", "", "");
}

class StoreCatalogueTest : public test::TestWorld, public IAircraftPurchaseObserver {
 protected:
  // The store is given a raw pointer to this fixture, so it must be taken back before the fixture
  // dies. This also runs after tests that never registered.
  void TearDown() override {
    StoreManager::RemoveAircraftPurchaseObserver(this);
    TestWorld::TearDown();
  }
  // Replaces the current localization object. The new one stays inactive until its source and
  // language are set, so nothing that runs on activation can see the defaults.
  void Speak(Language language) {
    if (engine::GameObject* old = localization.Get()) engine::Destroy(old);
    Frame();
    LocalizationManager::ResetForTests();
    engine::GameObject* go = Create("Localization");
    go->SetActive(false);
    auto* manager = go->AddComponent<LocalizationManager>();
    manager->languageSource = LocalizationLanguageSource::None;
    manager->currentLanguage = LocalizationLanguage::Shipped(language);
    go->SetActive(true);
    localization = go;
  }
  // The default catalogue has ids 1 to 4 and a free first aircraft, which the ownership tests
  // count on.
  AircraftManager* Hangar(std::vector<Aircraft> catalogue = {Plane("Sparrow", 1, 0), Plane("Falcon", 2, 750),
                                                             Plane("Hornet", 3, 2000), Plane("Comet", 4, 5000)}) {
    return Create("AircraftManager")->AddComponent<AircraftManager>(std::move(catalogue));
  }
  // Looks the item up afresh on each call. Call it again after a StoreManager reset instead of
  // keeping the reference, because the list is then rebuilt.
  AircraftStoreItem& AircraftItem(int id) {
    for (const auto& item : StoreManager::GetItems()) {
      if (auto* a = dynamic_cast<AircraftStoreItem*>(item.get()); a && a->GetAircraftId() == id) return *a;
    }
    throw std::runtime_error("no aircraft item");
  }
  struct Outcome {
    int completed = 0, failed = 0;
  };
  // The callbacks hold a reference to the local Outcome, so this helper suits only purchases that
  // report before Purchase returns.
  Outcome Buy(StoreItem& item) {
    Outcome o;
    item.Purchase([&o](StoreItem&) { ++o.completed; }, [&o] { ++o.failed; }, nullptr);
    return o;
  }
  // Keeps the flag as text, so one comparison covers order, aircraft and outcome: "2 bought" for a
  // paid purchase, "2 chosen" for picking an owned one.
  void OnAircraftPurchaseCompleted(const Aircraft& aircraft, bool bought) override {
    heard.push_back(std::to_string(aircraft.GetId()) + (bought ? " bought" : " chosen"));
  }

  engine::Handle<engine::GameObject> localization;
  std::vector<std::string> heard;
};

// Hornet has id 5 and ends the list there, so Comet is left out too although its id is 3. Six
// power-ups and two aircraft make the 8 items.
TEST_F(StoreCatalogueTest, PowerUpsComeFirstThenTheAircraftUpToTheFirstIdAboveFour) {
  Speak(Language::English);
  Hangar({Plane("Sparrow", 1, 0), Plane("Falcon", 2, 750), Plane("Hornet", 5, 10), Plane("Comet", 3, 10)});
  std::vector<std::string> names;
  for (const auto& item : StoreManager::GetItems()) names.push_back(item->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Random power-up", "Speed up", "Slow down", "Explosive", "Shield", "Ghost",
                                             "Sparrow", "Falcon"}));
  EXPECT_EQ(&StoreManager::GetItems(), &StoreManager::GetItems());
  EXPECT_EQ(StoreManager::GetItems().size(), 8u);  // built once
  EXPECT_EQ(StoreManager::GetItems()[1]->GetDescription(), "Fly faster for 15 seconds.");
  EXPECT_EQ(StoreManager::GetPromotionalItems().front().get(), StoreManager::GetItems().front().get());
}

TEST_F(StoreCatalogueTest, SectionNamesAndTitleKeys) {
  EXPECT_EQ(StoreSectionExtension::GetNameLocalizationKey(StoreSection::POWER_UP), "store.powerup-section-title");
  EXPECT_EQ(StoreSectionExtension::GetNameLocalizationKey(StoreSection::AIRCRAFT), "store.aircraft-section-title");
  EXPECT_EQ(StoreSectionExtension::GetNameLocalizationKey(StoreSection::HARD_CURRENCY), "Gems");
  EXPECT_EQ(StoreSectionExtension::GetName(StoreSection::ADVERTISEMENT), "Promotional");
  // A value outside the enum is named by its number.
  EXPECT_EQ(StoreSectionExtension::GetName(static_cast<StoreSection>(9)), "9");
}

// The price loses its fraction before both the balance check and the charge: 7.9 costs 7, so 10
// coins leave 3 and exactly 7 coins are enough.
TEST_F(StoreCatalogueTest, PowerUpPurchasesChargeOnlyWhatTheWalletHolds) {
  struct Case {
    const char* name;
    const char* price;
    int coins;
    int coinsAfter;
    bool completes;
  };
  const Case cases[] = {
      {"shield with exactly its price", "20", 20, 0, true},
      {"not enough: nothing changes", "20", 19, 19, false},
      {"a fraction is dropped from the charge", "7.9", 10, 3, true},
      {"the dropped fraction is not asked for", "7.9", 7, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the preferences saved below, so the managers must first let go of what
    // the previous row left in memory.
    WalletManager::ResetForTests();
    InventoryManager::ResetForTests();
    PrefsManager::SaveInventoryPowerUp(PowerUpType::SHIELD, 0);
    PrefsManager::SaveSoftCurrency(c.coins);
    PowerUpStoreItem shield("Shield", *Decimal::Parse(c.price), Currency::SOFT_CURRENCY, PowerUpType::SHIELD);
    Outcome o = Buy(shield);
    EXPECT_EQ(o.completed, c.completes ? 1 : 0);
    EXPECT_EQ(o.failed, c.completes ? 0 : 1);
    EXPECT_EQ(WalletManager::GetSoftCurrency(), c.coinsAfter);
    EXPECT_EQ(PrefsManager::GetSoftCurrency(), c.coinsAfter);
    EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SHIELD), c.completes ? 1 : 0);
    EXPECT_EQ(PrefsManager::GetInventoryPowerUp(PowerUpType::SHIELD), c.completes ? 1 : 0);
  }
  // Comes from the second row, the only one whose purchase fails.
  EXPECT_TRUE(log.Contains("[GameStoreItem]: {DoPurchase} Saldo insuficiente"));
}

// Of the 1000 coins, aircraft 2 takes 750 and leaves 250. The refused aircraft 3 must leave no
// trace in the wallet, the selection or the observer's list.
TEST_F(StoreCatalogueTest, AircraftAreBoughtOnceThenChosenForFreeAndNeverHandedOverUnpaid) {
  Speak(Language::English);
  AircraftManager* hangar = Hangar();
  StoreManager::AddAircraftPurchaseObserver(this);
  PrefsManager::SaveSoftCurrency(1000);

  EXPECT_EQ(Buy(AircraftItem(3)).failed, 1);  // 2000 coins: refused
  EXPECT_FALSE(AircraftItem(3).IsAlreadyPurchased());
  EXPECT_EQ(hangar->GetCurrentAircraft()->GetId(), 1);

  EXPECT_EQ(Buy(AircraftItem(2)).completed, 1);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 250);
  EXPECT_TRUE(AircraftItem(2).IsAlreadyPurchased());
  EXPECT_TRUE(AircraftItem(2).IsSelected());
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 2);

  EXPECT_EQ(Buy(AircraftItem(1)).completed, 1);  // the default aircraft is owned
  EXPECT_EQ(Buy(AircraftItem(2)).completed, 1);  // owned: chosen again, free
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 250);
  EXPECT_EQ(hangar->GetCurrentAircraft()->GetId(), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"2 bought", "1 chosen", "2 chosen"}));
}

TEST_F(StoreCatalogueTest, AnAircraftBoughtInEnglishIsStillOwnedInJapaneseAfterARestart) {
  Speak(Language::English);
  Hangar();
  // Exactly the price, so the wallet is empty from here on and a second charge could not be paid.
  PrefsManager::SaveSoftCurrency(750);
  ASSERT_EQ(Buy(AircraftItem(2)).completed, 1);
  // Selects aircraft 1, so that later answers about owning aircraft 2 cannot come from its being
  // the current one.
  Buy(AircraftItem(1));

  // Drops the store list and the wallet from memory and closes the preferences without deleting
  // them. The hangar lives on.
  auto restart = [&] {
    StoreManager::ResetForTests();
    WalletManager::ResetForTests();
    PlayerPrefs::Close();
  };
  // A restart in Japanese, then one whose language file lacks the aircraft's texts (their names
  // become the keys, and with them today's ownership key changes).
  restart();
  Speak(Language::Japanese);
  EXPECT_TRUE(AircraftItem(2).IsAlreadyPurchased());
  restart();
  // No localization object takes the old one's place, which is why the item's name comes back as
  // its key.
  if (engine::GameObject* old = localization.Get()) engine::Destroy(old);
  Frame();
  LocalizationManager::ResetForTests();
  ASSERT_EQ(AircraftItem(2).GetName(), "store-item.falcon.name");
  EXPECT_TRUE(AircraftItem(2).IsAlreadyPurchased());
  EXPECT_EQ(Buy(AircraftItem(2)).completed, 1);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), 0);  // not charged again

  // A record written before the id key existed still counts.
  PlayerPrefs::SetInt(PrefsManager::NonConsumableKey(3, AircraftItem(3).GetName()), 1);
  // Aircraft 3 was never bought in this test, so only the name-based record just written can make
  // it owned.
  EXPECT_TRUE(AircraftItem(3).IsAlreadyPurchased());
  EXPECT_TRUE(PlayerPrefs::HasKey(PrefsManager::NonConsumableIdKey(2)));
  EXPECT_TRUE(PlayerPrefs::HasKey(PrefsManager::NonConsumableKey(2, "Falcon")));
}

// Forty seeds give the draw many chances to land on RANDOM. Deleting the bonus key before each
// purchase undoes the timer that the previous one started.
TEST_F(StoreCatalogueTest, ThePromotionalPowerUpIsNeverRandomAndRestartsTheBonusTimer) {
  PromotionalPowerUpStoreItem& promo = StoreManager::GetRandomPowerUpStoreItem();
  EXPECT_EQ(promo.GetCurrency(), Currency::ADVERTISEMENT);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    InventoryManager::ResetForTests();
    PlayerPrefs::DeleteKey(AdvertisementBonusManager::POWER_UP_BONUS_KEY);
    ASSERT_EQ(Buy(promo).completed, 1);
    EXPECT_FALSE(AdvertisementBonusManager::IsPowerUpBonusAvailable());
    int total = 0;
    for (PowerUpType t : kPowerUpTypes) total += InventoryManager::GetAmount(t);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::RANDOM), 0);
  }
}

// A removed part may contain spaces and brackets but no comma or tilde. In "(x,y) 2500 Gems
// (Tarvik)" the comma blocks a match from the first bracket, so only "(Tarvik)" goes. The key stem
// then loses outer spaces, turns to lower case and gets hyphens for inner spaces.
TEST_F(StoreCatalogueTest, AppStoreTitlesLoseTheirParenthesisedPartsOnly) {
  struct Case {
    const char* title;
    const char* stem;
    const char* keyStem;
  };
  const Case cases[] = {
      {"50 Gems (Tarvik)", "50 Gems ", "store-item.50-gems"},
      {"250 Gems (Tarvik, Quenlow)", "250 Gems (Tarvik, Quenlow)", "store-item.250-gems-(tarvik,-quenlow)"},
      {"500 Gems (~Tarvik)", "500 Gems (~Tarvik)", "store-item.500-gems-(~tarvik)"},
      {"(Tarvik) 1000 Gems", " 1000 Gems", "store-item.1000-gems"},
      {"(x,y) 2500 Gems (Tarvik)", "(x,y) 2500 Gems ", "store-item.(x,y)-2500-gems"},
      {"(Best) 50 Gems (Tarvik)", "", "store-item."},  // one greedy match from the first "(" to the last ")"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplicationStoreStoreItem::ProductNameStem(c.title), c.stem) << c.title;
    EXPECT_EQ(StoreItem::LocalizationKeyStem(c.stem), c.keyStem) << c.title;
  }
}

TEST_F(StoreCatalogueTest, PricesReadInThePlayersNumberFormat) {
  EXPECT_EQ(StoreManager::GetShieldStoreItem().GetFormattedPrice(), "20");
  PowerUpStoreItem odd("Shield", *Decimal::Parse("1250.5"), Currency::SOFT_CURRENCY, PowerUpType::SHIELD);
  EXPECT_EQ(odd.GetFormattedPrice(), "1,250.5");
  // The same item is formatted again after the switch, so the text has to follow the current
  // locale and not the one at construction.
  engine::NumberFormat::SetLocale("pt_BR");
  EXPECT_EQ(odd.GetFormattedPrice(), "1.250,5");
  engine::platform::ProductMetadata m{"50 Gems (Tarvik)", "", 4.99, "BRL", ""};
  EXPECT_EQ(HardCurrencyStoreItem("hard_currency_pack_50", m).GetFormattedPrice(), "BRL 4,99");
  m.localizedPrice = 5;
  EXPECT_EQ(HardCurrencyStoreItem("hard_currency_pack_50", m).GetFormattedPrice(), "BRL 5,00");
}

TEST(DecimalTest, ParsesExactlyAndFormats) {
  EXPECT_EQ(Decimal::Parse("7.9")->ToIntTruncated(), 7);
  EXPECT_EQ(Decimal::Parse("7.9")->ToString(), "7.9");
  EXPECT_EQ(Decimal::Parse("750")->ToString(), "750");
  EXPECT_EQ(Decimal::FromDouble(4.99).ToFixed(2), "4.99");
  // The double nearest to 0.995 lies slightly below it, and rounding that directly would give
  // 0.99. The conversion has to recover the decimal 0.995 first, which then rounds up to 1.00.
  EXPECT_EQ(Decimal::FromDouble(0.995).ToFixed(2), "1.00");
  EXPECT_EQ(Decimal::Parse("-0.25")->ToString(), "-0.25");
  // Rejected text yields an empty optional, and too many decimals, as in "1.23456", count as
  // malformed instead of being rounded.
  for (const char* bad : {"", ".", "1.23456", "1e3", "x", "1.2.3"}) EXPECT_FALSE(Decimal::Parse(bad)) << bad;
}

}  // namespace
}  // namespace tarvik
