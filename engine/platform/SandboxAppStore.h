#pragma once
// The desktop's app store: a sandbox with the game's products (titles, prices and ISO 4217
// currency codes from the service settings) and a purchase dialog where the player confirms or
// cancels. It calls its listener on the main loop, as a phone's purchasing service does.
//
// A paid purchase stays pending in the data folder ("sandbox-store.json") until the listener
// answers Complete; pending purchases are handed over again at the next initialisation, so an
// interrupted purchase is never lost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

enum class ProductType { Consumable, NonConsumable };

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedDescription;
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
  std::string localizedPriceString;
};

struct StoreProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  ProductMetadata metadata;
  bool availableToPurchase = true;
};

struct PurchaseEvent {
  StoreProduct product;
  std::string transactionId;
};

enum class PurchaseProcessingResult { Complete, Pending };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};

const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

class ConfigurationBuilder {
 public:
  struct Definition {
    std::string id;
    ProductType type;
  };
  // The standard purchasing module.
  static ConfigurationBuilder Instance() { return {}; }
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
  const std::vector<Definition>& products() const { return products_; }

 private:
  std::vector<Definition> products_;
};

class StoreController;
class ExtensionProvider {};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreController {
 public:
  // The store's products; none for an id it does not sell.
  const StoreProduct* WithID(const std::string& id) const;
  const std::vector<StoreProduct>& all() const;
  // Opens the purchase dialog for the product.
  void InitiatePurchase(const StoreProduct& product);
  // Finishes a purchase the listener left pending.
  void ConfirmPendingPurchase(const StoreProduct& product);
};

class SandboxAppStore {
 public:
  // The listener hears OnInitialized or OnInitializeFailed on a later frame.
  static void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder);

  // Main loop: delivers answers and keeps the purchase dialog drawn in the current scene.
  static void Tick(float unscaledDeltaTime);

  // The purchase dialog, as the player sees it; tests press the same buttons.
  static bool IsDialogShowing();
  static std::string DialogProductId();
  // "Buy": completes, fails or cancels as the service settings say.
  static void PressBuy();
  static void PressCancel();

  // Purchases paid but not yet confirmed by the game.
  static std::vector<PurchaseEvent> PendingPurchases();
  // The transactions the game confirmed, oldest first (this run).
  static std::vector<std::string> CompletedTransactions();

  // Forgets the listener, the dialog and the answers not yet delivered (tests).
  static void Reset();
};

}  // namespace engine::platform
