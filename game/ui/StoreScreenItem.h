#pragma once
// The rows of the store: one per catalogue item, showing its icon, name, description and price, and
// starting its purchase. Rows exist only while the store is shown.
#include <memory>
#include <string>

#include "economy/StoreItem.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class StorePopup;

class BaseStoreScreenItem : public engine::Behaviour {
 public:
  static constexpr float HEIGHT = 230.0f;
  virtual void Refresh() = 0;
  void SetParent(engine::Transform* parent);
  void Destroy();
  void SetStorePopup(StorePopup* popup);

 protected:
  engine::Handle<StorePopup> store;
};

class StoreScreenItem : public BaseStoreScreenItem {
 public:
  static constexpr engine::Color NOT_ENOUGH_CURRENCY_WARNING_COLOR{0.8627f, 0.2078f, 0.27f, 1.0f};

  // Builds the row's widgets under this object's rectangle.
  void Build();
  void SetStoreItem(std::shared_ptr<StoreItem> item) { storeItem = std::move(item); }
  StoreItem* GetStoreItem() const { return storeItem.get(); }

  void Refresh() override;
  virtual void OnVideoComplete(bool rewarded);
  virtual void OnPurchaseButtonClick();
  virtual void OnPurchaseCompleted(StoreItem& item);

  engine::ui::Text* GetPriceText() const { return priceText.Get(); }
  engine::ui::Button* GetPurchaseButton() const { return purchaseButton.Get(); }
  engine::ui::RectTransform* GetIconTransform() const { return icon ? icon->rectTransform() : nullptr; }

 protected:
  void ShowPrice();
  void PurchaseWithCurrency();
  void StartPurchase();
  void ShowNotEnoughCurrency();
  void OnPurchaseEnded();

  engine::Handle<engine::ui::Text> nameText, descriptionText, priceText;
  engine::Handle<engine::ui::Image> icon, currencyIcon;
  engine::Handle<engine::ui::Button> purchaseButton;
  std::shared_ptr<StoreItem> storeItem;
};

class PowerUpStoreScreenItem : public StoreScreenItem {
 public:
  // Then one power-up flies from the row to its count in the store's power-up display.
  void OnPurchaseCompleted(StoreItem& item) override;
};

class AircraftStoreScreenItem : public StoreScreenItem {
 public:
  // Then the aircraft panel shows the change.
  void OnPurchaseCompleted(StoreItem& item) override;
};

// Stands in for a section whose goods could not be loaded (the app store did not start).
class UnableToConnectStoreScreenItem : public BaseStoreScreenItem {
 public:
  void Build();
  void Refresh() override {}
  void OnRetryButtonClick();

 private:
  engine::Handle<engine::ui::Text> messageText, retryText;
};

}  // namespace tarvik
