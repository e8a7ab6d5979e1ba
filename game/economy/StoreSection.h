#pragma once
// Where the store lists an item.
#include <cstdint>

namespace tarvik {

enum class StoreSection : int32_t {
  POWER_UP = 1,
  SOFT_CURRENCY = 2,
  HARD_CURRENCY = 3,
  AIRCRAFT = 4,
  ADVERTISEMENT = 5,
};

}  // namespace tarvik
