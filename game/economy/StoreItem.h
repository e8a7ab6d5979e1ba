#pragma once
// The base of everything the store sells: localised name and description, an exact price, how it is
// paid, where it is listed, and the callbacks of the purchase in progress.
#include <functional>
#include <string>

#include "economy/Currency.h"
#include "economy/Decimal.h"
#include "economy/StoreSection.h"

namespace tarvik {

class StoreItem {
 public:
  using CompleteCallback = std::function<void(StoreItem&)>;
  using Callback = std::function<void()>;

  // The texts are those of "store-item." + the stem in lower case with spaces as "-", + ".name" and
  // ".description", looked up now.
  StoreItem(const std::string& nameStem, Decimal price, Currency currency, StoreSection storeSection,
            bool consumable = true);
  virtual ~StoreItem() = default;
  StoreItem(const StoreItem&) = delete;
  StoreItem& operator=(const StoreItem&) = delete;

  virtual Decimal GetPrice() const { return price; }
  virtual std::string GetFormattedPrice() const = 0;
  virtual std::string GetIcon() const = 0;
  // Performs the purchase, answering through the callbacks set beforehand.
  virtual void DoPurchase() = 0;

  // Sets the three callbacks, then DoPurchase.
  void Purchase(CompleteCallback onComplete, Callback onFail, Callback onCancelled);
  void SetCallbacks(CompleteCallback onComplete, Callback onFail, Callback onCancelled);

  const std::string& GetName() const { return name; }
  const std::string& GetDescription() const { return description; }
  Currency GetCurrency() const { return currency; }
  StoreSection GetStoreSection() const { return storeSection; }
  bool IsConsumable() const { return consumable; }
  const CompleteCallback& GetOnPurchaseCompleteCallback() const { return onPurchaseCompleteCallback; }
  const Callback& GetOnPurchaseFailCallback() const { return onPurchaseFailCallback; }
  const Callback& GetOnPurchaseCancelledCallback() const { return onPurchaseCancelledCallback; }

  // The key stem for a name stem: store-item.speed-up for Speed Up. Spaces at either end of the stem are left out, so an
  // app-store title whose parenthesised part was cut away still finds its texts.
  static std::string LocalizationKeyStem(const std::string& nameStem);

 protected:
  // Each callback is taken before it runs: one purchase answers once, and a callback may start the
  // next purchase.
  void Complete();
  void Fail();
  void Cancel();

  std::string name;
  std::string description;
  Decimal price;
  Currency currency;
  StoreSection storeSection;
  bool consumable;
  CompleteCallback onPurchaseCompleteCallback;
  Callback onPurchaseFailCallback;
  Callback onPurchaseCancelledCallback;
};

}  // namespace tarvik
