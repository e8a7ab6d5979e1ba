/*
 * Puts one store view on screen by its name. The name is checked before anything is shown; then
 * the menu goes up, the store over it, and the store is scrolled or one of its overlays opened.
 * The conversion popup takes its own path, with a sample amount of gems.
 */
#include "ui/StoreGallery.h"

#include <iterator>
#include <memory>

#include "UIManagement/UIManager.h"
#include "ui/CurrencyConversionPopup.h"
#include "ui/ScreenNames.h"
#include "ui/StorePopup.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

namespace {

constexpr const char* kNames[] = {"StorePopup.PowerUps", "StorePopup.Aircraft", "StorePopup.Gems",
                                  "StorePopup.AircraftPanel", "StorePopup.Loading"};
constexpr int kSampleGems = 3;

}  // namespace

const char* const* StoreGallery::Names(int* count) {
  if (count) *count = static_cast<int>(std::size(kNames));
  return kNames;
}

bool StoreGallery::Show(const std::string& name) {
  if (name == ScreenNames::CONVERT_CURRENCY_POPUP) {
    UIManager::Show(ScreenNames::MENU);
    UIManager::Show(name, std::make_shared<CurrencyConversionPopupParameter>(kSampleGems));
    return true;
  }
  const std::string prefix = std::string(ScreenNames::STORE_POPUP) + ".";
  // A search limited to position 0 can match only at the start, so this is a starts-with test.
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string view = name.substr(prefix.size());
  bool known = false;
  for (const char* n : kNames) known = known || name == n;
  if (!known) return false;
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::STORE_POPUP);
  auto* store = dynamic_cast<StorePopup*>(UIManager::GetScreenByName(ScreenNames::STORE_POPUP));
  if (!store) return false;
  // PowerUps and Loading do not scroll: they keep the top position that the store's own Show sets.
  if (view == "Aircraft" || view == "AircraftPanel") store->ScrollTo(StoreSection::AIRCRAFT);
  if (view == "Gems") store->ScrollTo(StoreSection::HARD_CURRENCY);
  if (view == "AircraftPanel") store->ShowAircraftContent();
  if (view == "Loading") store->ShowStoreLoading();
  return true;
}

}  // namespace tarvik
