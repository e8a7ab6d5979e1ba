#include <gtest/gtest.h>

#include "economy/StoreManager.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "flight/AircraftManager.h"
#include "items/InventoryManager.h"
#include "persistence/PrefsManager.h"
#include "ui/ScreenNames.h"
#include "ui/StorePopup.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

Aircraft Plane(const std::string& name, int id, int price) {
  return Aircraft(name, id, "", price, {}, "aircraft/" + std::to_string(id) + "/forward", "", "");
}

class StorePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    hangar = Create("AircraftManager")->AddComponent<AircraftManager>(
        std::vector<Aircraft>{Plane("Sparrow", 1, 0), Plane("Falcon", 2, 750), Plane("Hornet", 3, 2000)});
  }
  StorePopup* Open() {
    UIManager::Show(ScreenNames::STORE_POPUP);
    Frame();
    return ScreenAs<StorePopup>(ScreenNames::STORE_POPUP);
  }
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
  const std::vector<std::string> expected{"Speed up", "Slow down", "Explosive", "Shield", "Ghost",
                                          "Sparrow", "Falcon", "Hornet"};
  EXPECT_EQ(RowNames(store), expected);  // no video ready: no promotional row
  ASSERT_EQ(store->GetSections().size(), 3u);
  EXPECT_EQ(store->GetSections()[2]->GetStoreSection(), StoreSection::HARD_CURRENCY);  // unable to connect
  for (int i = 0; i < 3; ++i) {
    UIManager::Hide(ScreenNames::STORE_POPUP);
    Frame();
    EXPECT_TRUE(store->GetRows().empty());
    store = Open();
  }
  EXPECT_EQ(RowNames(store), expected);
}
}  // namespace
}  // namespace tarvik::test
