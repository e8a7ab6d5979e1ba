// Child process of the store's kill tests: makes purchases one after another and prints "ok N"
// once purchase N has been handed over and paid, until it is killed or has made `count`.
//   store_buyer powerups|gems DATA_DIR FIRST_N COUNT
// powerups buys the 20-coin shield with the coins already in the store; gems credits the 50-gem
// pack of transaction "t-N".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "economy/PurchaseDeliveryManager.h"
#include "economy/StoreManager.h"
#include "engine/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "items/InventoryManager.h"

using namespace tarvik;

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: store_buyer powerups|gems DATA_DIR FIRST_N COUNT\n");
    return 2;
  }
  const std::string mode = argv[1];
  engine::PlayerPrefs::SetDataDir(argv[2]);
  const unsigned long long first = std::strtoull(argv[3], nullptr, 10);
  const unsigned long long count = std::strtoull(argv[4], nullptr, 10);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  if (mode != "powerups" && mode != "gems") {
    std::fprintf(stderr, "store_buyer: unknown mode %s\n", mode.c_str());
    return 2;
  }
  InventoryManager::Init();
  for (unsigned long long n = first; n < first + count; ++n) {
    bool done = false;
    if (mode == "powerups") {
      StoreManager::GetShieldStoreItem().Purchase([&done](StoreItem&) { done = true; }, nullptr, nullptr);
    } else {
      done = PurchaseDeliveryManager::Deliver("t-" + std::to_string(n), "hard_currency_pack_50");
    }
    if (!done) return 1;
    std::printf("ok %llu\n", n);
    std::fflush(stdout);
  }
  return 0;
}
