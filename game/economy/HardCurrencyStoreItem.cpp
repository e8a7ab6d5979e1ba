/*
 * Derives a gem pack's icon and gem amount from its product id and opens the error popup on
 * failure; crediting gems is left to PurchaseDeliveryManager.
 */
#include "economy/HardCurrencyStoreItem.h"

#include "UIManagement/UIManager.h"
#include "economy/PurchaseDeliveryManager.h"
#include "ui/ScreenNames.h"

namespace tarvik {

std::string HardCurrencyStoreItem::GetIcon() const { return "icon/gem_pack/" + productId; }

void HardCurrencyStoreItem::OnPurchaseFail() { Com::Quenlow::UI::UIManager::Show(ScreenNames::PURCHASE_ERROR_POPUP); }

int HardCurrencyStoreItem::GetHardCurrencyAmount() const { return PurchaseDeliveryManager::GetHardCurrencyAmount(productId); }

}  // namespace tarvik
