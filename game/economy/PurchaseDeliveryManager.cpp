/*
 * Turns a confirmed gem-pack transaction into a wallet credit that survives a kill at any step.
 * Deliver journals the resulting balance, credits the wallet, sets the delivered mark and clears
 * the journal. RecoverInterruptedDelivery replays the journal by saving that final balance instead
 * of adding again, so repeating it changes nothing.
 */
#include "economy/PurchaseDeliveryManager.h"

#include <charconv>

#include "economy/WalletManager.h"
#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "persistence/PrefsManager.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

using engine::PlayerPrefs;

namespace {

// The whole text must be a number that fits an int: "50x", "+50", " 50" and overflowing values all
// fail.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int PurchaseDeliveryManager::GetHardCurrencyAmount(const std::string& productId) {
  const std::string prefix = HARD_CURRENCY_PACK_PREFIX;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (productId.rfind(prefix, 0) != 0) return 0;
  int amount = 0;
  if (!ParseInt(std::string_view(productId).substr(prefix.size()), amount) || amount <= 0) return 0;
  return amount;
}

bool PurchaseDeliveryManager::IsDelivered(const std::string& transactionId) {
  return PrefsManager::IsFlagSet(DELIVERED_PREFIX + transactionId);
}

bool PurchaseDeliveryManager::Deliver(const std::string& transactionId, const std::string& productId) {
  const int amount = GetHardCurrencyAmount(productId);
  if (amount <= 0) return false;
  // Building the wallet finishes a credit an earlier kill cut short; it may be this transaction's.
  const int balance = WalletManager::GetHardCurrency();
  if (IsDelivered(transactionId)) {
    engine::Log::Info("[PurchaseDeliveryManager]: {Deliver} Compra " + transactionId + " já entregue.");
    return true;
  }
  // The same saturating sum as the wallet's own, so the journal names the balance it will reach:
  // 100 gems plus a 50 pack journals 150.
  const int target = TarvikUtils::SaturatingAdd(balance, amount);
  PlayerPrefs::SetString(JOURNAL_KEY, transactionId + "\n" + std::to_string(target));
  WalletManager::AddHardCurrency(amount);
  // Marked before the journal goes. In the opposite order, a kill in between would leave a credit
  // with neither journal nor mark, and a redelivery would pay twice.
  PlayerPrefs::SetInt(DELIVERED_PREFIX + transactionId, 1);
  PlayerPrefs::DeleteKey(JOURNAL_KEY);
  engine::Log::Info("[PurchaseDeliveryManager]: {Deliver} " + std::to_string(amount) + " gemas da compra " + transactionId +
                    " creditadas.");
  return true;
}

// Saves through PrefsManager because it runs inside the wallet's constructor, before the balances
// are loaded.
void PurchaseDeliveryManager::RecoverInterruptedDelivery() {
  if (!PlayerPrefs::HasKey(JOURNAL_KEY)) return;
  const std::string journal = PlayerPrefs::GetString(JOURNAL_KEY);
  const size_t cut = journal.find('\n');
  int target = 0;
  // A journal without a newline, with an empty transaction id or with a bad balance is discarded,
  // leaving the stored balance untouched.
  if (cut == std::string::npos || cut == 0 || !ParseInt(std::string_view(journal).substr(cut + 1), target) || target < 0) {
    engine::Log::Warning("[PurchaseDeliveryManager]: {RecoverInterruptedDelivery} Registro de entrega ilegível; ignorado.");
    PlayerPrefs::DeleteKey(JOURNAL_KEY);
    return;
  }
  const std::string transactionId = journal.substr(0, cut);
  // Nothing else writes the balance between the journal and its clearing, so the balance the
  // journal names is the right one whether or not it was written before the kill.
  PrefsManager::SaveHardCurrency(target);
  PlayerPrefs::SetInt(DELIVERED_PREFIX + transactionId, 1);
  PlayerPrefs::DeleteKey(JOURNAL_KEY);
  engine::Log::Info("[PurchaseDeliveryManager]: {RecoverInterruptedDelivery} Entrega da compra " + transactionId +
                    " concluída.");
}

}  // namespace tarvik
