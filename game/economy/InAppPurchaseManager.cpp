/*
 * Connects the game's purchase requests to the app store's listener callbacks. Init registers the
 * products and passes this object as listener; once OnInitialized has supplied the controller, Buy
 * can start a purchase. The store answers through ProcessPurchase or OnPurchaseFailed, which clear
 * the in-flight state and run the matching callback. Gem packs are credited in ProcessPurchase
 * before any callback, so delivery does not depend on a waiting caller.
 */
#include "economy/InAppPurchaseManager.h"

#include <algorithm>
#include <memory>

#include "economy/PurchaseDeliveryManager.h"
#include "engine/Log.h"

namespace tarvik {

using namespace engine::platform;

namespace {
std::unique_ptr<InAppPurchaseManager>& Instance() {
  static std::unique_ptr<InAppPurchaseManager> instance;
  return instance;
}
}  // namespace

InAppPurchaseManager::InAppPurchaseManager()
    : consumableProductsId{HARD_CURRENCY_PACK_50, HARD_CURRENCY_PACK_250, HARD_CURRENCY_PACK_500, HARD_CURRENCY_PACK_1000,
                           HARD_CURRENCY_PACK_2500} {}

InAppPurchaseManager* InAppPurchaseManager::GetInstance() {
  // Created on first use. Pointers obtained earlier dangle after ResetInstance, so fetch the
  // instance again instead of keeping one.
  if (!Instance()) Instance().reset(new InAppPurchaseManager());
  return Instance().get();
}

void InAppPurchaseManager::ResetInstance() {
  // The store may still hold answers for this listener.
  SandboxAppStore::Reset();
  Instance().reset();
}

void InAppPurchaseManager::Init(Callback onInitComplete, Callback onInitFail) {
  // Both callbacks are stored before Initialize, so they are in place even if the store answers
  // during that call. They are not cleared after running.
  onInitCompleteCallback = std::move(onInitComplete);
  onInitFailCallback = std::move(onInitFail);
  builder = ConfigurationBuilder::Instance();
  for (const auto& id : nonConsumableProductsId) builder.AddProduct(id, ProductType::NonConsumable);
  for (const auto& id : consumableProductsId) builder.AddProduct(id, ProductType::Consumable);
  SandboxAppStore::Initialize(this, builder);
}

void InAppPurchaseManager::OnInitialized(StoreController* controller, ExtensionProvider* extensions) {
  storeController = controller;
  extensionProvider = extensions;
  if (onInitCompleteCallback) onInitCompleteCallback();
}

void InAppPurchaseManager::OnInitializeFailed(InitializationFailureReason reason) {
  engine::Log::Info(std::string("[InAppPurchaseManager]: {OnInitializeFailed} ") + ToString(reason));
  if (onInitFailCallback) onInitFailCallback();
}

const InAppPurchaseManager::Product* InAppPurchaseManager::GetProductById(const std::string& id) const {
  return IsInitialized() ? storeController->WithID(id) : nullptr;
}

std::optional<ProductMetadata> InAppPurchaseManager::GetProductMetadataById(const std::string& id) const {
  const Product* p = GetProductById(id);
  if (!p) return std::nullopt;
  return p->metadata;
}

std::vector<const InAppPurchaseManager::Product*> InAppPurchaseManager::GetConsumables() const {
  std::vector<const Product*> out;
  // A missing product is pushed as null rather than skipped, so positions keep matching
  // consumableProductsId.
  for (const auto& id : consumableProductsId) out.push_back(GetProductById(id));
  return out;
}

std::vector<std::optional<ProductMetadata>> InAppPurchaseManager::GetConsumablesMetadata() const {
  std::vector<std::optional<ProductMetadata>> out;
  for (const auto& id : consumableProductsId) out.push_back(GetProductMetadataById(id));
  return out;
}

void InAppPurchaseManager::Buy(const std::string& productId, Callback onComplete, Callback onFail, Callback onCancelled) {
  // Every refusal answers with onFail, so a caller waiting with a spinner always hears back.
  if (!IsInitialized()) {
    engine::Log::Warning("[InAppPurchaseManager]: {Buy} A loja não foi iniciada; o produto " + productId +
                         " não foi comprado.");
    if (onFail) onFail();
    return;
  }
  // Checked before the callbacks are stored; storing first would overwrite those of the purchase
  // still in flight.
  if (purchaseInProgress) {
    engine::Log::Warning("[InAppPurchaseManager]: {Buy} Uma compra já está em andamento; o produto " + productId +
                         " não foi comprado.");
    if (onFail) onFail();
    return;
  }
  const Product* product = GetProductById(productId);
  if (!product) {
    engine::Log::Warning("[InAppPurchaseManager]: {Buy} Produto " + productId + " não encontrado.");
    if (onFail) onFail();
    return;
  }
  if (!product->availableToPurchase) {
    engine::Log::Warning("[InAppPurchaseManager]: {Buy} Produto " + productId + " não está disponível para venda.");
    if (onFail) onFail();
    return;
  }
  onPurchaseCompleteCallback = std::move(onComplete);
  onPurchaseFailCallback = std::move(onFail);
  onPurchaseCancelled = std::move(onCancelled);
  // Set before InitiatePurchase because both answer handlers read it: if the store answered inside
  // that call with the flag still false, OnPurchaseFailed would drop the failure and the caller
  // would never hear back.
  purchaseInProgress = true;
  storeController->InitiatePurchase(*product);
}

PurchaseProcessingResult InAppPurchaseManager::ProcessPurchase(const PurchaseEvent& purchase) {
  auto& done = processedTransactions;
  // A repeat within this run is confirmed again without crediting or calling anyone. This list
  // lives in memory only; across runs the delivered mark kept by PurchaseDeliveryManager stops a
  // second credit.
  if (std::find(done.begin(), done.end(), purchase.transactionId) != done.end()) return PurchaseProcessingResult::Complete;
  // Gem packs are credited here, whoever asked for them: a purchase paid in an earlier run, or one
  // whose store screen was closed meanwhile, still pays, and a transaction pays once.
  const bool delivered = PurchaseDeliveryManager::Deliver(purchase.transactionId, purchase.product.id);
  if (!purchaseInProgress) {
    if (delivered) {
      done.push_back(purchase.transactionId);
      return PurchaseProcessingResult::Complete;
    }
    // Paid in an earlier run with nobody left to hand it to: the store keeps it rather than the
    // game confirming a purchase it never delivered.
    engine::Log::Warning("[InAppPurchaseManager]: {ProcessPurchase} Compra " + purchase.transactionId + " do produto " +
                         purchase.product.id + " mantida pendente na loja.");
    // The id is not added to processedTransactions, so a later delivery of the same transaction is
    // handled afresh instead of being confirmed as done.
    return PurchaseProcessingResult::Pending;
  }
  done.push_back(purchase.transactionId);
  // The callback is moved to a local and the state cleared before it runs, so it may call Buy
  // again: the new purchase is not refused as in progress, and its callbacks are not wiped
  // afterwards.
  Callback complete = std::move(onPurchaseCompleteCallback);
  onPurchaseCompleteCallback = nullptr;
  onPurchaseFailCallback = nullptr;
  onPurchaseCancelled = nullptr;
  purchaseInProgress = false;
  if (complete) complete();
  return PurchaseProcessingResult::Complete;
}

void InAppPurchaseManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  // With no purchase in flight there is no caller to answer, so the failure is dropped.
  if (!purchaseInProgress) return;
  engine::Log::Info("[InAppPurchaseManager]: {OnPurchaseFailed} " + product.id + ": " + ToString(reason));
  // Only the chosen callback is moved out; the clearing below discards the others. As in
  // ProcessPurchase, the state is reset before the answer runs.
  Callback answer = reason == PurchaseFailureReason::UserCancelled ? std::move(onPurchaseCancelled) : std::move(onPurchaseFailCallback);
  onPurchaseCompleteCallback = nullptr;
  onPurchaseFailCallback = nullptr;
  onPurchaseCancelled = nullptr;
  purchaseInProgress = false;
  if (answer) answer();
}

}  // namespace tarvik
