#pragma once
// The thin layer over the device's app-store purchasing service: registers the five gem packs and
// runs one purchase at a time, answering through the callbacks given to Buy.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SandboxAppStore.h"

namespace tarvik {

class InAppPurchaseManager : public engine::platform::IStoreListener {
 public:
  using Callback = std::function<void()>;
  using ProductMetadata = engine::platform::ProductMetadata;
  using Product = engine::platform::StoreProduct;

  static inline const std::string HARD_CURRENCY_PACK_50 = "hard_currency_pack_50";
  static inline const std::string HARD_CURRENCY_PACK_250 = "hard_currency_pack_250";
  static inline const std::string HARD_CURRENCY_PACK_500 = "hard_currency_pack_500";
  static inline const std::string HARD_CURRENCY_PACK_1000 = "hard_currency_pack_1000";
  static inline const std::string HARD_CURRENCY_PACK_2500 = "hard_currency_pack_2500";

  static InAppPurchaseManager* GetInstance();
  // A fresh instance (tests).
  static void ResetInstance();

  void Init(Callback onInitComplete, Callback onInitFail);
  void Init() { Init(nullptr, nullptr); }
  bool IsInitialized() const { return storeController != nullptr && extensionProvider != nullptr; }

  // None when not initialised or when the store has no such product.
  const Product* GetProductById(const std::string& id) const;
  std::optional<ProductMetadata> GetProductMetadataById(const std::string& id) const;
  // One element per consumable id, in id order (none for a missing product).
  std::vector<const Product*> GetConsumables() const;
  std::vector<std::optional<ProductMetadata>> GetConsumablesMetadata() const;

  // Not initialised, an unknown or unavailable product, or a purchase already in flight: refused
  // with a warning and onFail (the one in flight keeps its callbacks, so its answer cannot reach
  // the wrong caller). Each purchase answers once. A completed gem pack is credited before
  // onComplete runs (PurchaseDeliveryManager).
  void Buy(const std::string& productId, Callback onComplete, Callback onFail, Callback onCancelled);
  void RestorePurchase() {}
  bool IsPurchaseInProgress() const { return purchaseInProgress; }

  const std::vector<std::string>& GetConsumableProductIds() const { return consumableProductsId; }

  // Store listener.
  void OnInitialized(engine::platform::StoreController* controller, engine::platform::ExtensionProvider* extensions) override;
  void OnInitializeFailed(engine::platform::InitializationFailureReason reason) override;
  engine::platform::PurchaseProcessingResult ProcessPurchase(const engine::platform::PurchaseEvent& purchase) override;
  void OnPurchaseFailed(const Product& product, engine::platform::PurchaseFailureReason reason) override;

 private:
  InAppPurchaseManager();

  std::vector<std::string> consumableProductsId;
  std::vector<std::string> nonConsumableProductsId;
  engine::platform::StoreController* storeController = nullptr;
  engine::platform::ExtensionProvider* extensionProvider = nullptr;
  engine::platform::ConfigurationBuilder builder;
  Callback onInitCompleteCallback, onInitFailCallback;
  Callback onPurchaseCompleteCallback, onPurchaseFailCallback, onPurchaseCancelled;
  bool purchaseInProgress = false;
  // Transactions already handed to a caller: a purchase the store delivers twice pays once.
  std::vector<std::string> processedTransactions;
};

}  // namespace tarvik
