/*
 * Stacks a title and its rows into one block of the store. Rows are added one at a time and laid
 * out again on each addition; the store then asks for the height to place the next section. Layout
 * and Height must count the same rows, those alive and active, or sections would overlap or leave
 * gaps.
 */
#include "ui/StoreScreenSection.h"

#include "economy/StoreSectionExtension.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

void StoreScreenSection::Init(StoreSection section, engine::Transform* parent) {
  storeSection = section;
  storeScreenItems.clear();
  transform()->SetParent(parent, false);
  if (!titleText) {
    titleText = ui::Label(transform(), "Title", {0.5f, 1}, {0, -TITLE_HEIGHT / 2}, {900, 90}, 60, ui::INK, true);
  }
  titleText->SetText(ui::Upper(LocalizationManager::GetText(StoreSectionExtension::GetNameLocalizationKey(section))));
}

void StoreScreenSection::Place(BaseStoreScreenItem* row) {
  row->SetParent(transform());
  auto* rect = row->gameObject()->GetComponent<RectTransform>();
  rect->SetAnchorMin({0.5f, 1});
  rect->SetAnchorMax({0.5f, 1});
  rect->SetSizeDelta({940, BaseStoreScreenItem::HEIGHT - 14});
  storeScreenItems.emplace_back(row);
  Layout();
}

void StoreScreenSection::Layout() {
  // Rows hidden by their refresh (the promotional power-up without a video) leave no gap.
  int shown = 0;
  for (auto& handle : storeScreenItems) {
    BaseStoreScreenItem* row = handle.Get();
    if (!row || !row->gameObject()->activeSelf()) continue;
    // Counts only visible rows: the first lands at 115 below the title area, the second at 345.
    const float y = -TITLE_HEIGHT - BaseStoreScreenItem::HEIGHT * (static_cast<float>(shown++) + 0.5f);
    row->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
  }
}

void StoreScreenSection::AddItem(BaseStoreScreenItem* screenItem, std::shared_ptr<StoreItem> item) {
  if (!screenItem) return;
  if (auto* row = dynamic_cast<StoreScreenItem*>(screenItem)) row->SetStoreItem(std::move(item));
  // Refreshed before it is placed, because a refresh may hide the row and the layout must already
  // know.
  screenItem->Refresh();
  Place(screenItem);
}

void StoreScreenSection::ShowUnableToConnect(StorePopup* store) {
  RectTransform* rect = engine::ui::CreateUIObject("UnableToConnect", transform());
  auto* row = rect->gameObject()->AddComponent<UnableToConnectStoreScreenItem>();
  row->SetStorePopup(store);
  Place(row);
  row->Build();
}

void StoreScreenSection::Refresh() {
  for (auto& row : storeScreenItems) {
    if (BaseStoreScreenItem* r = row.Get()) r->Refresh();
  }
  Layout();
}

// Two visible rows add 460 to the title height; with none, the title alone remains.
float StoreScreenSection::Height() const {
  int shown = 0;
  for (const auto& handle : storeScreenItems) {
    if (BaseStoreScreenItem* row = handle.Get(); row && row->gameObject()->activeSelf()) ++shown;
  }
  return TITLE_HEIGHT + BaseStoreScreenItem::HEIGHT * static_cast<float>(shown);
}

// Ends the section's own object too, so the owner must drop its handle and make a new section next
// time.
void StoreScreenSection::Destroy() {
  for (auto& row : storeScreenItems) {
    if (BaseStoreScreenItem* r = row.Get()) r->Destroy();
  }
  storeScreenItems.clear();
  engine::Destroy(gameObject());
}

}  // namespace tarvik
