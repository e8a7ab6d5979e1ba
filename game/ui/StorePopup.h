#pragma once
// The store: the catalogue in sections (power-ups, aircraft, gems), the balances and stored
// power-ups at the top, the purchase spinner and the aircraft panel. Every show rebuilds the rows
// from the catalogue, every hide destroys them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UIManagement/PopupScreen.h"
#include "economy/StoreItem.h"
#include "economy/StoreSection.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyDisplay.h"
#include "ui/PowerUpDisplay.h"
#include "ui/StoreAircraftContainer.h"
#include "ui/StoreScreenSection.h"

namespace tarvik {

// Which row each section copies.
struct StoreScreenItemFactory {
  std::string name;
  StoreSection storeSection;
  std::function<BaseStoreScreenItem*(engine::Transform* parent)> build;
};

class StorePopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;

  void AddStoreItem(const std::shared_ptr<StoreItem>& item);
  void Refresh();
  void Clear();
  void OnCloseButtonClick();
  void ShowAircraftContent();
  void HideAircraftContent();
  void ShowStoreLoading();
  void HideStoreLoading();
  bool IsStoreLoadingShown() const;
  PowerUpDisplay* GetPowerUpDisplay() const { return powerUpDisplay.Get(); }
  CurrencyDisplay* GetCurrencyDisplay() const { return currencyDisplay.Get(); }
  StoreAircraftContainer* GetAircraftContainer() const { return aircraftContainer.Get(); }
  StoreScreenSection* GetSection(StoreSection section) const;
  // Sections in the order shown.
  std::vector<StoreScreenSection*> GetSections() const;
  // Scrolls so that the section's title is at the top (screenshots, the autopilot).
  void ScrollTo(StoreSection section);
  engine::ui::RectTransform* GetViewport() const { return viewport.Get(); }
  // Every row of every section, in order.
  std::vector<StoreScreenItem*> GetRows() const;

  std::vector<StoreScreenItemFactory> storeScreenItemFactories;

 private:
  void Layout();

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::RectTransform> sectionsContainer, viewport;
  engine::Handle<engine::ui::ScrollRect> scroll;
  engine::Handle<StoreLoading> storeLoading;
  engine::Handle<CurrencyDisplay> currencyDisplay;
  engine::Handle<PowerUpDisplay> powerUpDisplay;
  engine::Handle<StoreAircraftContainer> aircraftContainer;
  std::map<StoreSection, engine::Handle<StoreScreenSection>> storeSections;
  std::vector<StoreSection> sectionOrder;
};

}  // namespace tarvik
