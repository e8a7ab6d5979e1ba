/*
 * Turns an item's name into the key its texts are looked up under, and carries one purchase from
 * request to answer. Purchase stores three callbacks before calling the subclass's DoPurchase, so
 * even an answer given inside that call finds them. Complete, Fail or Cancel then runs its own
 * callback and drops all three.
 */
#include "economy/StoreItem.h"

#include <cctype>
#include <utility>

#include "persistence/LocalizationManager.h"

namespace tarvik {

std::string StoreItem::LocalizationKeyStem(const std::string& nameStem) {
  // " Speed Up " gives begin 1 and end 9, hence "speed-up"; a stem of spaces alone leaves the bare
  // prefix.
  size_t begin = 0, end = nameStem.size();
  while (begin < end && nameStem[begin] == ' ') ++begin;
  while (end > begin && nameStem[end - 1] == ' ') --end;
  std::string stem = nameStem.substr(begin, end - begin);
  for (char& c : stem) {
    if (c == ' ') {
      c = '-';
    } else {
      // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
      // have.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return "store-item." + stem;
}

StoreItem::StoreItem(const std::string& nameStem, Decimal price, Currency currency, StoreSection storeSection,
                     bool consumable)
    : price(price), currency(currency), storeSection(storeSection), consumable(consumable) {
  const std::string stem = LocalizationKeyStem(nameStem);
  name = LocalizationManager::GetText(stem + ".name");
  description = LocalizationManager::GetText(stem + ".description");
}

void StoreItem::SetCallbacks(CompleteCallback onComplete, Callback onFail, Callback onCancelled) {
  onPurchaseCompleteCallback = std::move(onComplete);
  onPurchaseFailCallback = std::move(onFail);
  onPurchaseCancelledCallback = std::move(onCancelled);
}

void StoreItem::Purchase(CompleteCallback onComplete, Callback onFail, Callback onCancelled) {
  SetCallbacks(std::move(onComplete), std::move(onFail), std::move(onCancelled));
  DoPurchase();
}

void StoreItem::Complete() {
  CompleteCallback callback = std::move(onPurchaseCompleteCallback);
  // Clearing after the call instead would wipe the callbacks of a purchase started inside it.
  SetCallbacks(nullptr, nullptr, nullptr);
  if (callback) callback(*this);
}

void StoreItem::Fail() {
  Callback callback = std::move(onPurchaseFailCallback);
  SetCallbacks(nullptr, nullptr, nullptr);
  if (callback) callback();
}

void StoreItem::Cancel() {
  Callback callback = std::move(onPurchaseCancelledCallback);
  SetCallbacks(nullptr, nullptr, nullptr);
  if (callback) callback();
}

}  // namespace tarvik
