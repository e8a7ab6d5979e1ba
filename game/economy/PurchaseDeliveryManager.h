#pragma once
// Credits the gems of app-store packs exactly once per transaction, even when the store delivers a
// transaction twice or the game is killed halfway through crediting it.
//
// The store keeps one value per key, so the credit is journalled: first the transaction and the
// gem balance it leads to, then the balance, then the transaction's delivered mark, then the
// journal is cleared. Writes commit in order, so after a kill the journal, when present, names a
// credit whose balance either was written or is still due; the wallet finishes it before it reads
// its balances (RecoverInterruptedDelivery).
#include <string>

namespace tarvik {

class PurchaseDeliveryManager {
 public:
  static constexpr const char* DELIVERED_PREFIX = "purchaseDelivered_";
  static constexpr const char* JOURNAL_KEY = "purchaseDeliveryJournal";
  static constexpr const char* HARD_CURRENCY_PACK_PREFIX = "hard_currency_pack_";

  // The gems a product gives: the number after "hard_currency_pack_"; 0 for anything else.
  static int GetHardCurrencyAmount(const std::string& productId);
  // The game can hand this product over by itself (a gem pack).
  static bool IsDeliverable(const std::string& productId) { return GetHardCurrencyAmount(productId) > 0; }
  static bool IsDelivered(const std::string& transactionId);

  // Credits the product's gems unless this transaction was credited before. False when the product
  // is not one the game delivers by itself (nothing done).
  static bool Deliver(const std::string& transactionId, const std::string& productId);

  // Finishes a credit a kill interrupted. Run by the wallet before it reads its balances.
  static void RecoverInterruptedDelivery();
};

}  // namespace tarvik
