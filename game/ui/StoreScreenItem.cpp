/*
 * Shows one store item and carries its purchase from the tap to the visible result. A tap branches
 * by currency: a video is watched first, real money raises the spinner, and game currency is
 * checked against the wallet; all three lead to StartPurchase. The answer returns through
 * callbacks on the item, which can outlive the row, so they hold handles instead of pointers. On
 * success the base row hides the spinner, plays its effects and refreshes the store, and the
 * power-up and aircraft rows then add their own. A separate row offers a retry when no gems are
 * listed.
 */
#include "ui/StoreScreenItem.h"

#include "UIManagement/UIManager.h"
#include "economy/AircraftStoreItem.h"
#include "economy/CurrencyExtension.h"
#include "economy/NonConsumableStoreItem.h"
#include "economy/PowerUpStoreItem.h"
#include "economy/WalletManager.h"
#include "economy/AdvertisementBonusManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "items/FloatingTextManager.h"
#include "items/PowerUpParticleObjectManager.h"
#include "items/PowerUpTypeHelper.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/StorePopup.h"
#include "ui/UIKit.h"
#include "ui/UserSettings.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

void BaseStoreScreenItem::SetParent(engine::Transform* parent) { transform()->SetParent(parent, false); }

void BaseStoreScreenItem::Destroy() { engine::Destroy(gameObject()); }

// Must be set before a purchase can reach the store; without it the row still buys, but no
// spinner, refresh or panel follows.
void BaseStoreScreenItem::SetStorePopup(StorePopup* popup) { store = popup; }

void StoreScreenItem::Build() {
  // The first label doubles as the mark that the row is already built.
  if (nameText) return;
  ui::AddImage(ui::Fill(transform(), "Panel", 6), "ui/panel/dark", {1, 1, 1, 0.9f})->SetRaycastTarget(false);
  // Rows are built on every show of the store: a right-to-left language mirrors them.
  const float side = UserSettings::CurrentLanguageName() == "Arabic" ? -1.0f : 1.0f;
  // side flips the horizontal offsets and edge picks the anchor. Left to right, the icon sits 115
  // from the left edge and the button 150 from the right; in Arabic the icon is at -115 from the
  // right edge and the button at 150 from the left.
  const float edge = side > 0 ? 0.0f : 1.0f;
  RectTransform* i = ui::Node(transform(), "Icon", {edge, 0.5f}, {115 * side, 0}, {170, 170});
  icon = ui::AddImage(i, "ui/white");
  icon->SetRaycastTarget(false);
  nameText = ui::Label(transform(), "Name", {0.5f, 0.5f}, {-50 * side, 52}, {420, 80}, 50, ui::WHITE, true);
  descriptionText = ui::Label(transform(), "Description", {0.5f, 0.5f}, {-50 * side, -38}, {420, 110}, 34,
                              {0.86f, 0.9f, 0.97f, 1}, false);
  purchaseButton = ui::MakeButton(transform(), "PurchaseButton", "ui/button/primary", {1 - edge, 0.5f}, {-150 * side, 0},
                                  {250, 130}, [this] { OnPurchaseButtonClick(); });
  RectTransform* c = ui::Node(purchaseButton->transform(), "CurrencyIcon", {0, 0.5f}, {48, 6}, {62, 62});
  currencyIcon = ui::AddImage(c, "icon/coin");
  currencyIcon->SetRaycastTarget(false);
  priceText = ui::AddLabel(ui::Node(purchaseButton->transform(), "Price", {0.5f, 0.5f}, {28, 6}, {160, 90}), 46, ui::WHITE, true);
}

// Copies the item's present state into the widgets, so it can be called again after any purchase.
// Without an item the row is left as built.
void StoreScreenItem::Refresh() {
  if (!storeItem) return;
  // Right-to-left text starts at the icon's side of the column.
  const auto align = UserSettings::CurrentLanguageName() == "Arabic" ? engine::ui::TextAnchor::MiddleRight
                                                                      : engine::ui::TextAnchor::MiddleLeft;
  if (nameText) {
    nameText->SetText(storeItem->GetName());
    nameText->SetAlignment(align);
  }
  if (descriptionText) {
    descriptionText->SetText(storeItem->GetDescription());
    descriptionText->SetAlignment(align);
  }
  if (icon) icon->SetSprite(storeItem->GetIcon());
  ShowPrice();
  // Only the promotional row switches itself on and off. The section and the store must lay out
  // again afterwards, as both skip inactive rows.
  if (storeItem->GetCurrency() == Currency::ADVERTISEMENT) {
    gameObject()->SetActive(ScreenServices::IsVideoAdReady() && AdvertisementBonusManager::IsPowerUpBonusAvailable());
  }
}

// An owned one-time item shows its selection state instead of a price; everything else shows a
// price, with an icon for coins and gems only.
void StoreScreenItem::ShowPrice() {
  auto* oneTime = dynamic_cast<NonConsumableStoreItem*>(storeItem.get());
  if (oneTime && oneTime->IsAlreadyPurchased()) {
    const bool selected = oneTime->IsSelected();
    if (priceText) priceText->SetText(ui::UpperText(selected ? "store.selected" : "store.select"));
    // Selecting the aircraft already in use would do nothing, so its button is disabled. The path
    // below enables the button again, since the same row may be refreshed in either state.
    if (purchaseButton) purchaseButton->SetInteractable(!selected);
    if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
    return;
  }
  if (purchaseButton) purchaseButton->SetInteractable(true);
  if (priceText) priceText->SetText(storeItem->GetFormattedPrice());
  bool iconShown = false;
  const char* sprite = "icon/coin";
  switch (storeItem->GetCurrency()) {
    case Currency::ADVERTISEMENT:
      if (priceText) priceText->SetText(ui::UpperText("store.free"));
      break;
    case Currency::HARD_CURRENCY: iconShown = true; sprite = "icon/gem"; break;
    case Currency::SOFT_CURRENCY: iconShown = true; break;
    case Currency::MONEY: break;
    // An unknown currency is logged and keeps its formatted price, without an icon.
    default:
      engine::Log::Warning("[StoreScreenItem]: {ShowPrice} Não foi possível identificar a currency " +
                           CurrencyMemberName(storeItem->GetCurrency()));
  }
  if (currencyIcon) {
    currencyIcon->gameObject()->SetActive(iconShown);
    if (iconShown) currencyIcon->SetSprite(sprite);
  }
  // Prices without a currency icon sit in the middle of the button.
  if (RectTransform* p = priceText ? priceText->rectTransform() : nullptr) {
    p->SetAnchoredPosition({iconShown ? 28.0f : 0.0f, 6.0f});
    p->SetSizeDelta({iconShown ? 160.0f : 220.0f, 90.0f});
  }
}

void StoreScreenItem::OnPurchaseButtonClick() {
  if (!storeItem) return;
  switch (storeItem->GetCurrency()) {
    case Currency::ADVERTISEMENT: {
      // The video may have stopped being ready since the row was last refreshed; the tap is then
      // dropped without a message.
      if (!ScreenServices::IsVideoAdReady()) return;
      // The row may be gone when the video ends (the store cleared): then nobody listens.
      engine::Handle<StoreScreenItem> self(this);
      ScreenServices::ShowVideoAd([self](bool rewarded) {
        if (StoreScreenItem* row = self.Get()) row->OnVideoComplete(rewarded);
      });
      return;
    }
    case Currency::MONEY:
      // The spinner goes up before the purchase starts, so that an answer given at once still
      // finds it to hide.
      if (StorePopup* popup = store.Get()) popup->ShowStoreLoading();
      StartPurchase();
      return;
    default: PurchaseWithCurrency();
  }
}

// An owned item costs nothing to select, so the wallet is not asked. Otherwise too low a balance
// ends here with a floating warning and the item is never told to purchase.
void StoreScreenItem::PurchaseWithCurrency() {
  auto* oneTime = dynamic_cast<NonConsumableStoreItem*>(storeItem.get());
  const bool free = oneTime && oneTime->IsAlreadyPurchased();
  if (!free && !WalletManager::HasEnough(storeItem->GetPrice().ToIntTruncated(), storeItem->GetCurrency())) {
    ShowNotEnoughCurrency();
    return;
  }
  StartPurchase();
}

// Expects a non-null item. The callbacks replace nothing in the row; they are stored on the item,
// and each looks the row up again when it runs.
void StoreScreenItem::StartPurchase() {
  engine::Handle<StoreScreenItem> self(this);
  storeItem->SetCallbacks(
      [self](StoreItem& item) {
        if (StoreScreenItem* row = self.Get()) row->OnPurchaseCompleted(item);
      },
      [self] {
        if (StoreScreenItem* row = self.Get()) row->OnPurchaseEnded();
      },
      [self] {
        if (StoreScreenItem* row = self.Get()) row->OnPurchaseEnded();
      });
  // Keep the item alive through its own answer even if the store is rebuilt meanwhile.
  std::shared_ptr<StoreItem> item = storeItem;
  item->DoPurchase();
}

// Runs for every outcome, and does no harm when no spinner was raised, as with coins.
void StoreScreenItem::OnPurchaseEnded() {
  if (StorePopup* popup = store.Get()) popup->HideStoreLoading();
}

// A video that was not watched to its reward ends the attempt; a rewarded one goes on to the
// ordinary purchase, with no wallet check.
void StoreScreenItem::OnVideoComplete(bool rewarded) {
  if (!rewarded) {
    OnPurchaseEnded();
    return;
  }
  StartPurchase();
}

void StoreScreenItem::ShowNotEnoughCurrency() {
  const std::string text = LocalizationManager::GetText("store.not-enough-currency",
                                                        CurrencyExtension::GetLocalizedName(storeItem->GetCurrency()));
  if (FloatingTextManager* texts = FloatingTextManager::GetInstance()) {
    texts->ShowInsideCanvas(text, gameObject()->GetComponent<RectTransform>(), NOT_ENOUGH_CURRENCY_WARNING_COLOR,
                            FloatingTextManager::FontSize::LARGE, FloatingTextManager::AnimationType::MOVE_UP);
  }
}

// Called through the row's virtual method, so derived rows add their effect after this one.
void StoreScreenItem::OnPurchaseCompleted(StoreItem& item) {
  OnPurchaseEnded();
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayPurchase();
  if (icon && !item.GetIcon().empty()) {
    RectTransform* from = icon->rectTransform();
    // The effect is a copy placed beside the icon, so scaling and fading it leaves the real icon
    // untouched.
    RectTransform* copy = ui::Node(from->transform()->parent(), "PurchaseEffect", from->anchorMin(),
                                   from->anchoredPosition(), from->sizeDelta());
    engine::ui::Image* image = ui::AddImage(copy, item.GetIcon());
    image->SetRaycastTarget(false);
    engine::GameObject* go = copy->gameObject();
    // Growth to three times the size takes 0.35 s. The fade waits 0.15 s and lasts 0.2 s, so both
    // end together as the copy is destroyed.
    Tween::Scale(go, 3.0f, 0.35f).SetFrom(engine::Vector2{1, 1}).SetEase(engine::Ease::InQuad).SetOnComplete([go] {
      engine::Destroy(go);
    });
    Tween::Alpha(image, 0.0f, 0.2f).SetDelay(0.15f).SetEase(engine::Ease::InQuad);
  }
  // The whole store is refreshed, not just this row: choosing one aircraft also changes the button
  // of the one selected before.
  if (StorePopup* popup = store.Get()) popup->Refresh();
}

void PowerUpStoreScreenItem::OnPurchaseCompleted(StoreItem& item) {
  // The base step refreshes rows in place without rebuilding them, so this row's icon can still
  // serve as the particle's starting point.
  StoreScreenItem::OnPurchaseCompleted(item);
  auto* powerUp = dynamic_cast<PowerUpStoreItem*>(&item);
  if (!powerUp) return;
  PowerUpType type = powerUp->GetPowerUpType();
  // A random item does not name its own result. The helper remembers only the last draw, so it
  // must be read before another one is made.
  if (type == PowerUpType::RANDOM) type = PowerUpTypeHelper::GetLastRandomlyGeneratedPowerUpType();
  StorePopup* popup = store.Get();
  PowerUpDisplay* display = popup ? popup->GetPowerUpDisplay() : nullptr;
  auto* particles = PowerUpParticleObjectManager::GetInstance();
  if (display && particles) particles->Play(type, GetIconTransform(), display->GetPowerUpIconTransformByPowerUpType(type), 1);
}

void AircraftStoreScreenItem::OnPurchaseCompleted(StoreItem& item) {
  StoreScreenItem::OnPurchaseCompleted(item);
  // The web API hears of the choice through the store's aircraft purchase observers.
  if (StorePopup* popup = store.Get()) popup->ShowAircraftContent();
}

void UnableToConnectStoreScreenItem::Build() {
  // The texts are set once here, because this row's Refresh does nothing.
  if (messageText) return;
  ui::AddImage(ui::Fill(transform(), "Panel", 6), "ui/panel/dark", {1, 1, 1, 0.9f})->SetRaycastTarget(false);
  messageText = ui::Label(transform(), "Message", {0.5f, 0.5f}, {-130, 0}, {560, 170}, 40, ui::WHITE, false);
  engine::ui::Button* retry = ui::MakeButton(transform(), "RetryButton", "ui/button/secondary", {1, 0.5f}, {-150, 0},
                                             {250, 130}, [this] { OnRetryButtonClick(); });
  retryText = ui::AddLabel(ui::Fill(retry->transform(), "Text", 22), 44, ui::INK, true);
  messageText->SetText(ui::Text("store.unable-to-connect"));
  retryText->SetText(ui::UpperText("store.retry-button"));
}

// Hiding clears the store and showing reads the catalogue again, so gems that have arrived replace
// this row. The hide destroys the row, so nothing after it uses the row's members.
void UnableToConnectStoreScreenItem::OnRetryButtonClick() {
  Com::Quenlow::UI::UIManager::Hide(ScreenNames::STORE_POPUP);
  Com::Quenlow::UI::UIManager::Show(ScreenNames::STORE_POPUP);
}

}  // namespace tarvik
