#pragma once
// Goods paid inside the game, in coins or gems (or for free).
#include "economy/StoreItem.h"

namespace tarvik {

class GameStoreItem : public StoreItem {
 public:
  using StoreItem::StoreItem;

  // The price in the player's number format; a whole price has no decimals.
  std::string GetFormattedPrice() const override;
  // Charges the price and completes; fails, charging nothing, when the wallet holds too little.
  void DoPurchase() override;

 protected:
  // The wallet holds the price (the fraction dropped), or the item is not paid from the wallet.
  // Otherwise logs why and answers the purchase as failed.
  bool CheckBalance(const char* operation);
  // Takes the price, the fraction dropped, from the wallet currency it is paid in.
  void Charge();
};

}  // namespace tarvik
