/*
 * Builds the store's fixed widgets once and fills them with sections and rows on each show. Show
 * clears what is left, adds a row for each catalogue item it accepts, and lays the sections out
 * last, because their heights depend on the rows in them. Sections are held twice: a map finds one
 * by its kind, and a vector keeps the order in which they were first needed. Hide empties both.
 * Rows keep a handle to this popup and call back into it for the spinner, the refresh after a
 * purchase and the aircraft panel.
 */
#include "ui/StorePopup.h"

#include <algorithm>
#include <utility>

#include "UIManagement/UIManager.h"
#include "economy/AdvertisementBonusManager.h"
#include "economy/StoreManager.h"
#include "economy/StoreSectionExtension.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "flight/AircraftManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

namespace {

// Build is not virtual and the base row has none, so it is called here while the concrete type is
// still known. The caller gets a finished row without an item.
template <class T>
BaseStoreScreenItem* Row(engine::Transform* parent) {
  RectTransform* rect = engine::ui::CreateUIObject("StoreScreenItem", parent);
  T* row = rect->gameObject()->AddComponent<T>();
  row->Build();
  return row;
}

constexpr float kViewportHeight = 1250.0f;

}  // namespace

void StorePopup::Init() {
  PopupScreen::Init();
  // The frame marks a finished Init: a second call must not build a second set of widgets.
  if (GetContent()) return;
  storeScreenItemFactories = {
      {"PowerUps", StoreSection::POWER_UP, Row<PowerUpStoreScreenItem>},
      {"Aircraft", StoreSection::AIRCRAFT, Row<AircraftStoreScreenItem>},
      {"Gems", StoreSection::HARD_CURRENCY, Row<StoreScreenItem>},
  };
  RectTransform* frame = ui::PopupFrame(transform(), {1000, 1760});
  SetContent(frame);
  engine::Transform* f = frame->transform();
  titleText = ui::Label(f, "Title", {0, 1}, {270, -110}, {440, 140}, 92, ui::INK, true);

  RectTransform* counters = ui::Node(f, "CurrencyDisplay", {1, 1}, {-150, 0}, {0, 0});
  counters->SetPivot({1, 1});
  currencyDisplay = counters->gameObject()->AddComponent<CurrencyDisplay>();
  currencyDisplay->Build();

  RectTransform* powerUps = ui::Node(f, "PowerUpDisplay", {0.5f, 1}, {0, -340}, {920, 180});
  ui::AddImage(ui::Node(powerUps->transform(), "Panel", {0.5f, 0.5f}, {0, -12}, {920, 210}), "ui/popup",
               {0.86f, 0.93f, 1.0f, 1.0f})
      ->SetRaycastTarget(false);
  powerUpDisplay = powerUps->gameObject()->AddComponent<PowerUpDisplay>();
  powerUpDisplay->Build();

  // The anchor is the frame's bottom edge: 30 + 1250 / 2 puts the middle of the viewport at 655,
  // which leaves a margin of 30 below it.
  RectTransform* view = ui::Node(f, "Sections", {0.5f, 0}, {0, 30 + kViewportHeight / 2}, {980, kViewportHeight});
  view->gameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
  view->gameObject()->AddComponent<engine::ui::RectMask2D>();
  viewport = view;
  RectTransform* container = ui::Node(view->transform(), "Content", {0.5f, 1}, {0, 0}, {980, kViewportHeight});
  // With the pivot at the top the content grows downwards, and an anchored y of 0 means scrolled
  // to the top. ScrollTo and Show rely on this.
  container->SetPivot({0.5f, 1});
  sectionsContainer = container;
  scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
  scroll->SetContent(container);
  scroll->SetHorizontal(false);

  ui::CloseButton(frame, [this] { OnCloseButtonClick(); });

  // The spinner and the aircraft panel hang from the popup itself, not from the scrolled content,
  // so Clear leaves them alone.
  RectTransform* loading = ui::Fill(transform(), "StoreLoading");
  storeLoading = loading->gameObject()->AddComponent<StoreLoading>();
  storeLoading->Build();
  RectTransform* panel = ui::Fill(transform(), "StoreAircraftContainer");
  aircraftContainer = panel->gameObject()->AddComponent<StoreAircraftContainer>();
  aircraftContainer->Build();
}

void StorePopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  // A show without a hide in between would otherwise append a second copy of the rows to the
  // existing sections.
  Clear();
  // Right to left, the title and the balances trade sides, and the close button its corner.
  if (RectTransform* frame = GetContent()) ui::MirrorForLanguage(frame->transform(), {"Title", "CurrencyDisplay", "CloseButton"});
  if (titleText) titleText->SetText(ui::UpperText("store.title"));
  if (currencyDisplay) currencyDisplay->Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
  if (powerUpDisplay) powerUpDisplay->Refresh();
  for (const auto& item : StoreManager::GetItems()) AddStoreItem(item);
  if (!StoreManager::HasHardCurrencyItems()) {
    // The app store has not answered: say so where the gems would be, with a way to try again.
    AddStoreItem(nullptr);
  }
  Layout();
  // Placed directly: the scroll view's own conversions need the popup's scale, which is 0 as it
  // starts to show.
  if (RectTransform* content = sectionsContainer.Get()) content->SetAnchoredPosition({0, 0});
  // The overlays outlive a hide, so both are reset here; a reopened store starts without a spinner
  // or an aircraft panel left from last time.
  HideStoreLoading();
  if (StoreAircraftContainer* panel = aircraftContainer.Get()) {
    panel->HideImmediately();
    AircraftManager* manager = AircraftManager::GetInstance();
    const Aircraft* current = manager ? manager->GetCurrentAircraft() : nullptr;
    panel->SetCurrentAircraftImage(current ? current->GetForwardSprite() : std::string());
  }
  ScreenServices::ShowBanner();
}

// Adds one row, creating its section on first use. A null item stands for gems that could not be
// loaded and puts the retry row in the hard currency section.
void StorePopup::AddStoreItem(const std::shared_ptr<StoreItem>& item) {
  // The free power-up needs both a ready video and an available bonus. Returning before the
  // section is made avoids an empty section with just a title.
  if (item && item->GetCurrency() == Currency::ADVERTISEMENT &&
      !(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsPowerUpBonusAvailable())) {
    return;
  }
  const StoreSection section = item ? item->GetStoreSection() : StoreSection::HARD_CURRENCY;
  const StoreScreenItemFactory* factory = nullptr;
  for (const auto& f : storeScreenItemFactories) {
    if (f.storeSection == section && f.build) {
      factory = &f;
      break;
    }
  }
  // A null item needs no factory, since the section makes the retry row itself. Past this point a
  // real item has one.
  if (item && !factory) {
    engine::Log::Warning("[StorePopup]: {AddStoreItem} Nenhum modelo de item para a seção " +
                         StoreSectionExtension::GetName(section) + "; " + item->GetName() + " não será exibido.");
    return;
  }
  StoreScreenSection* shown = GetSection(section);
  if (!shown && sectionsContainer) {
    RectTransform* rect = engine::ui::CreateUIObject("StoreScreenSection", sectionsContainer->transform());
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetPivot({0.5f, 1});
    shown = rect->gameObject()->AddComponent<StoreScreenSection>();
    shown->Init(section, sectionsContainer->transform());
    storeSections[section] = shown;
    // The map sorts by the enum's value, so the order of first appearance is kept separately.
    sectionOrder.push_back(section);
  }
  if (!shown) return;
  if (!item) {
    shown->ShowUnableToConnect(this);
    return;
  }
  BaseStoreScreenItem* row = factory->build(shown->transform());
  row->SetStorePopup(this);
  shown->AddItem(row, item);
}

// Stacks the sections downwards with a gap of 20. Heights of 800 and 500 put the second at y =
// -820 and give a content height of 1340; shorter content is stretched to the viewport's 1250.
void StorePopup::Layout() {
  float y = 0.0f;
  for (StoreScreenSection* section : GetSections()) {
    auto* rect = section->gameObject()->GetComponent<RectTransform>();
    const float height = section->Height();
    rect->SetSizeDelta({980, height});
    rect->SetAnchoredPosition({0, -y});
    y += height + 20.0f;
  }
  if (RectTransform* content = sectionsContainer.Get()) content->SetSizeDelta({980, std::max(y, kViewportHeight)});
}

// Updates the existing rows in place. The layout must follow, because a row that hides or returns
// changes its section's height.
void StorePopup::Refresh() {
  for (StoreScreenSection* section : GetSections()) section->Refresh();
  Layout();
}

void StorePopup::Clear() {
  // GetSections returns a copy, so the loop does not depend on the containers emptied below.
  for (StoreScreenSection* section : GetSections()) section->Destroy();
  storeSections.clear();
  sectionOrder.clear();
}

void StorePopup::Hide() {
  PopupScreen::Hide();
  Clear();
  HideStoreLoading();
}

// Ignored unless this is the top screen for the back button. An open aircraft panel takes the
// press first, and the store stays open.
void StorePopup::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  if (StoreAircraftContainer* panel = aircraftContainer.Get(); panel && panel->IsShowing()) {
    panel->Hide();
    return;
  }
  OnCloseButtonClick();
}

void StorePopup::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(ScreenNames::STORE_POPUP); }

void StorePopup::ShowAircraftContent() {
  if (StoreAircraftContainer* panel = aircraftContainer.Get()) panel->Show();
}
void StorePopup::HideAircraftContent() {
  if (StoreAircraftContainer* panel = aircraftContainer.Get()) panel->Hide();
}
void StorePopup::ShowStoreLoading() {
  if (StoreLoading* l = storeLoading.Get()) l->Show();
}
void StorePopup::HideStoreLoading() {
  if (StoreLoading* l = storeLoading.Get()) l->Hide();
}
bool StorePopup::IsStoreLoadingShown() const {
  StoreLoading* l = storeLoading.Get();
  return l && l->gameObject()->activeSelf();
}

// Null both for a section never added and for one whose object is gone.
StoreScreenSection* StorePopup::GetSection(StoreSection section) const {
  auto it = storeSections.find(section);
  return it == storeSections.end() ? nullptr : it->second.Get();
}

std::vector<StoreScreenSection*> StorePopup::GetSections() const {
  std::vector<StoreScreenSection*> out;
  for (StoreSection s : sectionOrder) {
    if (StoreScreenSection* section = GetSection(s)) out.push_back(section);
  }
  return out;
}

// The cast leaves out the retry row, which has no item, so callers get only rows that can sell
// something.
std::vector<StoreScreenItem*> StorePopup::GetRows() const {
  std::vector<StoreScreenItem*> rows;
  for (StoreScreenSection* section : GetSections()) {
    for (const auto& handle : section->GetStoreScreenItems()) {
      if (auto* row = dynamic_cast<StoreScreenItem*>(handle.Get())) rows.push_back(row);
    }
  }
  return rows;
}

// Uses the positions set by Layout, so it works only on a store already laid out. With content
// 2000 high the range is 750: a section at y = -400 scrolls to 400, while one at -900 stops at
// 750. An absent section changes nothing.
void StorePopup::ScrollTo(StoreSection section) {
  StoreScreenSection* target = GetSection(section);
  RectTransform* content = sectionsContainer.Get();
  if (!target || !content) return;
  const float top = -target->gameObject()->GetComponent<RectTransform>()->anchoredPosition().y;
  const float range = std::max(0.0f, content->sizeDelta().y - kViewportHeight);
  content->SetAnchoredPosition({0, std::clamp(top, 0.0f, range)});
}

}  // namespace tarvik
