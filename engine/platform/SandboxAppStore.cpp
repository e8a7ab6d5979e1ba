/*
 * Takes a purchase from the dialog to the game's confirmation and keeps paid purchases on disk in
 * between. One shared store holds the listener, the products, the open dialog and the unconfirmed
 * purchases. Initialize has to be answered first, since products can be looked up only once its
 * answer has stored them. InitiatePurchase then opens the dialog, and PressBuy or PressCancel
 * closes it and queues the outcome. Listener calls go through Answer, which posts them to the main
 * loop, so a caller gets control back before its listener hears anything.
 */
#include "engine/platform/SandboxAppStore.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceScreens.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrivateFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "sandbox-store.json";

// The controller and extensions handed to the listener live here and hold no data of their own.
// Since the store is a function static, those pointers stay valid across Reset and a second
// Initialize.
struct Store {
  IStoreListener* listener = nullptr;
  std::vector<StoreProduct> products;
  bool initialized = false;
  StoreController controller;
  ExtensionProvider extensions;
  // Bumped by Reset: answers queued for an earlier listener are dropped.
  unsigned generation = 1;

  // Having a value is what "dialog open" means: drawing, IsDialogShowing and the check for a
  // second purchase all read it. It is a copy, so replacing `products` while the dialog is up does
  // not disturb it.
  std::optional<StoreProduct> dialogProduct;
  // The widgets belong to the scene, not to the store, so each use tests Get() before touching
  // one.
  Handle<GameObject> root;
  Handle<ui::Text> title, product, price, note, buyLabel, cancelLabel;
  std::string textsLanguage;  // the language the shown screen's texts were set in

  // A cache of the file. `pendingFrom` records the folder it was read from, so that a change of
  // data folder causes a fresh read.
  std::vector<PurchaseEvent> pending;
  bool pendingLoaded = false;
  fs::path pendingFrom;
  std::vector<std::string> completed;
};

Store& S() {
  static Store store;
  return store;
}

// Puts the currency code before the price with two decimals: 4.99 and "USD" give "USD 4.99". Text
// beyond the buffer is cut off by snprintf.
std::string PriceText(double price, const std::string& currency) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %.2f", currency.c_str(), price);
  return text;
}

// Paid purchases the game has not confirmed, kept in the data folder.
std::vector<PurchaseEvent>& Pending() {
  // Returns the store's own list, so callers change it in place and then call SavePending. A call
  // made after the data folder changed clears and refills that same list.
  Store& s = S();
  const fs::path dir = PlayerPrefs::DataDir();
  if (s.pendingLoaded && s.pendingFrom == dir) return s.pending;
  // Marked as loaded before reading, so a missing or unreadable file gives an empty list once
  // instead of being tried again, with its warning, at each call.
  s.pendingLoaded = true;
  s.pendingFrom = dir;
  s.pending.clear();
  if (dir.empty()) return s.pending;  // no data folder: nothing to read, never the working folder
  std::ifstream in(dir / kFileName);
  if (!in) return s.pending;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // check catches along with JSON of the wrong shape.
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("pending") || !json["pending"].is_array()) {
    Log::Warning("[SandboxAppStore] " + (dir / kFileName).string() + " is unreadable; no pending purchases");
    return s.pending;
  }
  // One bad entry is skipped without losing the rest.
  for (const auto& p : json["pending"]) {
    if (!p.is_object() || !p.contains("transactionId") || !p["transactionId"].is_string() || !p.contains("productId") ||
        !p["productId"].is_string())
      continue;
    // Only the two ids are kept on disk. Title, price and type are filled in from the current
    // products when Initialize is answered.
    PurchaseEvent e;
    e.transactionId = p["transactionId"].get<std::string>();
    e.product.id = p["productId"].get<std::string>();
    s.pending.push_back(e);
  }
  return s.pending;
}

// Rewrites the whole file from the list, so it has to follow each change to it. The form is
// {"pending": [{"transactionId": ..., "productId": ...}]}. A failed write is logged and the list
// in memory stays as it is.
void SavePending() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& p : Pending()) list.push_back({{"transactionId", p.transactionId}, {"productId", p.product.id}});
  if (PlayerPrefs::DataDir().empty()) return;  // no data folder: the pending purchases live in memory
  const std::string error =
      WritePrivateFile(PlayerPrefs::DataDir() / kFileName, nlohmann::json{{"pending", list}}.dump(2) + "\n");
  if (!error.empty()) Log::Error("[SandboxAppStore] cannot keep pending purchases: " + error);
}

// The pointer leads into `products`, which Initialize's answer replaces and Reset clears. Copy the
// product if it has to outlive either.
const StoreProduct* Product(const std::string& id) {
  for (const auto& p : S().products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Runs `answer` on a later frame, unless the store was reset meanwhile.
void Answer(std::function<void(IStoreListener&)> answer, float delay = 0.0f) {
  // Remembers the generation at the time of queueing. An answer queued in generation 1 finds 2
  // after a Reset and does nothing. The listener, however, is looked up when the answer runs, so a
  // newer Initialize without a Reset receives the answers still queued.
  const unsigned generation = S().generation;
  MainThreadQueue::PostAfter(delay, [answer, generation] {
    Store& s = S();
    if (s.generation != generation || !s.listener) return;
    answer(*s.listener);
  });
}

// Unique across launches too (the game keeps the ids it credited): two launches within one second
// would otherwise repeat "time-1", and the second purchase would read as already paid out.
std::string NewTransactionId() {
  static unsigned counter = 0;
  // Drawn once per run: two random values joined into 64 bits. The counter then tells apart
  // purchases made within the same second of one run.
  static const unsigned long long launch = (static_cast<unsigned long long>(std::random_device{}()) << 32) ^ std::random_device{}();
  char text[80];
  std::snprintf(text, sizeof text, "sandbox-%lld-%016llx-%u", static_cast<long long>(std::time(nullptr)), launch, ++counter);
  return text;
}

// Queues the hand-over and removes the purchase only when the listener answers Complete. With
// Pending it stays in the list and the file until ConfirmPendingPurchase, or is handed over again
// by the next successful Initialize.
void Deliver(const PurchaseEvent& purchase) {
  Answer([purchase](IStoreListener& listener) {
    if (listener.ProcessPurchase(purchase) != PurchaseProcessingResult::Complete) return;
    // Searched after ProcessPurchase has returned, because the listener may have called
    // ConfirmPendingPurchase inside it. The purchase is then already gone and recorded, and the
    // early return avoids recording it twice.
    auto& pending = Pending();
    auto it = std::find_if(pending.begin(), pending.end(), [&](const PurchaseEvent& p) { return p.transactionId == purchase.transactionId; });
    if (it == pending.end()) return;
    pending.erase(it);
    SavePending();
    S().completed.push_back(purchase.transactionId);
  });
}

// Hides the screen rather than destroying it, so the next purchase reuses the same widgets.
// Callers that still need the product must copy it first, as it is cleared here.
void CloseDialog() {
  Store& s = S();
  s.dialogProduct.reset();
  if (GameObject* root = s.root.Get()) root->SetActive(false);
}

// The product is captured by value because the answer runs after the caller's own copy may be
// gone.
void Fail(const StoreProduct& product, PurchaseFailureReason reason) {
  Answer([product, reason](IStoreListener& listener) { listener.OnPurchaseFailed(product, reason); });
}

// Builds the widgets with empty labels. DrawDialog fills them in the same call, since a screen
// just built counts as having come up.
void BuildDialog(Store& s, ui::Canvas* canvas) {
  using namespace screens;
  ui::RectTransform* root = Box("PurchaseDialog", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Fill(root, Color{0, 0, 0, 0.55f});
  // A sheet rising from the bottom, as a phone store's purchase sheet does.
  ui::RectTransform* sheet = Box("Sheet", root->transform(), {0, 0}, {1, 0}, {0, 0}, {0, 820}, {0.5f, 0});
  Fill(sheet, Color{1, 1, 1, 1});
  s.title = Label(Box("Title", sheet->transform(), {0, 1}, {1, 1}, {0, -40}, {-100, 100}, {0.5f, 1}), "", 58, Color{0.1f, 0.12f, 0.2f, 1}, true);
  ui::RectTransform* icon = Box("Icon", sheet->transform(), {0, 1}, {0, 1}, {80, -190}, {170, 170}, {0, 1});
  icon->gameObject()->AddComponent<ui::Image>()->SetSprite("icon/gem");
  // Stretched across the sheet, 420 narrower and moved 130 to the right: the left edge lies at 210
  // + 130 = 340 and the right edge 210 - 130 = 80 from the sheet's side. That clears the icon,
  // which spans 80 to 250.
  s.product = Label(Box("Product", sheet->transform(), {0, 1}, {1, 1}, {130, -190}, {-420, 100}, {0.5f, 1}), "", 54, Color{0.1f, 0.12f, 0.2f, 1}, true);
  s.price = Label(Box("Price", sheet->transform(), {0, 1}, {1, 1}, {130, -290}, {-420, 80}, {0.5f, 1}), "", 50, Color{0.1f, 0.45f, 0.25f, 1}, true);
  s.note = Label(Box("Sandbox", sheet->transform(), {0, 1}, {1, 1}, {0, -420}, {-100, 80}, {0.5f, 1}), "", 40, Color{0.45f, 0.45f, 0.5f, 1});
  ui::Text* buy = nullptr;
  ui::Text* cancel = nullptr;
  // Both buttons are 420 wide and centred 240 either side of the middle, so they span -450 to -30
  // and 30 to 450, with a gap of 60.
  ButtonBox("Cancel", sheet->transform(), {0.5f, 0}, {-240, 150}, {420, 150}, ButtonStyle::Secondary,
            [] { SandboxAppStore::PressCancel(); }, &cancel);
  ButtonBox("Buy", sheet->transform(), {0.5f, 0}, {240, 150}, {420, 150}, ButtonStyle::Primary,
            [] { SandboxAppStore::PressBuy(); }, &buy);
  s.buyLabel = buy;
  s.cancelLabel = cancel;
  // RaiseOverlay reads this handle right after the build. Left empty, the dialog would not show
  // and would be built again on the next frame.
  s.root = root->gameObject();
}

// Runs from Tick, and once from InitiatePurchase so that the dialog is up without waiting for the
// next tick.
void DrawDialog() {
  Store& s = S();
  bool cameUp = false;
  if (!screens::RaiseOverlay(s.root, s.dialogProduct.has_value(), [&s](ui::Canvas* canvas) { BuildDialog(s, canvas); },
                             &cameUp)) {
    return;
  }
  // Closing hides the dialog, so the next product makes it come up again and gets its own title
  // and price here. In between, the labels are rewritten only on a change of language.
  if (!screens::TextsDue(cameUp, s.textsLanguage)) return;
  const auto& m = s.dialogProduct->metadata;
  if (auto* t = s.title.Get()) t->SetText(screens::Text("store.title"));
  if (auto* t = s.product.Get()) t->SetText(m.localizedTitle);
  if (auto* t = s.price.Get()) t->SetText(m.localizedPriceString);
  if (auto* t = s.note.Get()) t->SetText(screens::Text("store.sandbox"));
  if (auto* t = s.buyLabel.Get()) t->SetText(screens::Text("store.buy"));
  if (auto* t = s.cancelLabel.Get()) t->SetText(screens::Text("store.cancel"));
}

}  // namespace

// Has no default case, so a compiler can warn when a new reason lacks its name. The last return
// covers values outside the enum.
const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
  products_.push_back({id, type});
  return *this;
}

const StoreProduct* StoreController::WithID(const std::string& id) const { return Product(id); }
const std::vector<StoreProduct>& StoreController::all() const { return S().products; }

// Opens the dialog or queues a failure. A second request while the dialog is open fails on its own
// and leaves the open one alone.
void StoreController::InitiatePurchase(const StoreProduct& product) {
  Store& s = S();
  if (s.dialogProduct) {
    Fail(product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  // The caller's product serves only for its id; the dialog shows the store's own entry. Before
  // Initialize is answered the list is empty, so a request ends as ProductUnavailable.
  const StoreProduct* known = Product(product.id);
  if (!known || !known->availableToPurchase) {
    Fail(product, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  s.dialogProduct = *known;
  DrawDialog();
}

// Matches by product id, so with two pending purchases of one product a call finishes the one
// earlier in the list. Nothing happens when none is pending.
void StoreController::ConfirmPendingPurchase(const StoreProduct& product) {
  auto& pending = Pending();
  auto it = std::find_if(pending.begin(), pending.end(), [&](const PurchaseEvent& p) { return p.product.id == product.id; });
  if (it == pending.end()) return;
  // Recorded before the erase, which invalidates `it`.
  S().completed.push_back(it->transactionId);
  pending.erase(it);
  SavePending();
}

void SandboxAppStore::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) {
  Store& s = S();
  s.listener = listener;
  const ServiceSettings& settings = ServiceSettings::Current();
  const bool available = settings.storeAvailable;
  std::vector<StoreProduct> products;
  // Keeps only products named by both sides: a builder with A and B and settings with B and C give
  // just B. The type comes from the game, the title and price from the settings.
  for (const auto& def : builder.products()) {
    for (const auto& setting : settings.products) {
      if (setting.id != def.id) continue;
      StoreProduct p;
      p.id = def.id;
      p.type = def.type;
      p.metadata.localizedTitle = setting.title;
      p.metadata.localizedDescription = setting.title;
      p.metadata.localizedPrice = setting.price;
      p.metadata.isoCurrencyCode = setting.currency;
      p.metadata.localizedPriceString = PriceText(setting.price, setting.currency);
      products.push_back(p);
    }
  }
  Answer(
      [available, products](IStoreListener& l) {
        Store& st = S();
        if (!available) {
          l.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
          return;
        }
        if (products.empty()) {
          l.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
          return;
        }
        // Stored before OnInitialized, so the listener can already look up products and start a
        // purchase from inside that call.
        st.products = products;
        st.initialized = true;
        l.OnInitialized(&st.controller, &st.extensions);
        // Purchases paid in an earlier run and never confirmed are handed over again.
        for (PurchaseEvent p : Pending()) {
          // A product no longer sold is still handed over, with its id but no title or price.
          if (const StoreProduct* known = Product(p.product.id)) p.product = *known;
          // Deliver only queues, so the listener cannot change the pending list while this loop
          // walks it.
          Deliver(p);
        }
      },
      settings.answerSeconds);
}

void SandboxAppStore::Tick(float) { DrawDialog(); }

bool SandboxAppStore::IsDialogShowing() { return S().dialogProduct.has_value(); }
std::string SandboxAppStore::DialogProductId() { return S().dialogProduct ? S().dialogProduct->id : std::string(); }

void SandboxAppStore::PressBuy() {
  Store& s = S();
  if (!s.dialogProduct) return;
  // Copied because CloseDialog clears the original.
  const StoreProduct product = *s.dialogProduct;
  CloseDialog();
  switch (ServiceSettings::Current().purchase) {
    case ServiceSettings::Purchase::Complete: {
      PurchaseEvent purchase{product, NewTransactionId()};
      // Paid: kept until the game confirms it, so a crash before then cannot lose it.
      Pending().push_back(purchase);
      // Saved before the hand-over is queued, so the file already names the purchase when the
      // listener hears of it.
      SavePending();
      Deliver(purchase);
      break;
    }
    case ServiceSettings::Purchase::Fail: Fail(product, PurchaseFailureReason::PaymentDeclined); break;
    case ServiceSettings::Purchase::Cancel: Fail(product, PurchaseFailureReason::UserCancelled); break;
  }
}

void SandboxAppStore::PressCancel() {
  Store& s = S();
  if (!s.dialogProduct) return;
  const StoreProduct product = *s.dialogProduct;
  CloseDialog();
  Fail(product, PurchaseFailureReason::UserCancelled);
}

std::vector<PurchaseEvent> SandboxAppStore::PendingPurchases() { return Pending(); }
std::vector<std::string> SandboxAppStore::CompletedTransactions() { return S().completed; }

// Leaves the file alone: the next use of the pending list reads it again, so saved purchases
// survive. Without a data folder they are lost here, having lived only in memory.
void SandboxAppStore::Reset() {
  Store& s = S();
  CloseDialog();
  s.listener = nullptr;
  s.products.clear();
  s.initialized = false;
  s.pendingLoaded = false;
  s.pending.clear();
  s.completed.clear();
  // Makes the answers still queued fail the generation check in Answer, even if a new listener is
  // set before they run.
  ++s.generation;
}

}  // namespace engine::platform
