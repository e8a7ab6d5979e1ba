/*
 * Declares a component that collects store rows under one title and remembers which StoreSection
 * they belong to. Rows and title are kept as engine handles.
 */
#pragma once
// One titled section of the store and its rows.
#include <memory>
#include <vector>

#include "economy/StoreSection.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/StoreScreenItem.h"

namespace tarvik {

class StoreScreenSection : public engine::Behaviour {
 public:
  static constexpr float TITLE_HEIGHT = 110.0f;

  void Init(StoreSection section, engine::Transform* parent);
  void AddItem(BaseStoreScreenItem* screenItem, std::shared_ptr<StoreItem> item);
  void Refresh();
  void Destroy();
  void ShowUnableToConnect(StorePopup* store);
  StoreSection GetStoreSection() const { return storeSection; }
  // Hands out the live list, not a copy: adding a row while looping over it can invalidate the
  // loop's iterators.
  const std::vector<engine::Handle<BaseStoreScreenItem>>& GetStoreScreenItems() const { return storeScreenItems; }
  // Title and the rows shown, top to bottom.
  float Height() const;
  void Layout();
  engine::ui::Text* GetTitleText() const { return titleText.Get(); }

 private:
  void Place(BaseStoreScreenItem* row);

  engine::Handle<engine::ui::Text> titleText;
  // Has a defined value from construction, so GetStoreSection is valid to call before Init.
  StoreSection storeSection = StoreSection::POWER_UP;
  std::vector<engine::Handle<BaseStoreScreenItem>> storeScreenItems;
};

}  // namespace tarvik
