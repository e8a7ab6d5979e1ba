// Opens arbitrary bytes as the player's store. Whatever they are, opening must not crash and must
// end in one of three sound states: our store, usable and persistent; the file moved aside byte for
// byte and a new store started; or the file left exactly as it was and the store kept in memory.
// The store must then take a write, and a persistent one must still hold it after reopening.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

std::filesystem::path g_dir;

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "StoreFileFuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  // Memory-backed when it can be: the store syncs every commit.
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path(ec);
  std::string pattern = (base / "tarvik-store-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  g_dir = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_dir, ec)) std::filesystem::remove_all(entry.path(), ec);
  const std::filesystem::path file = g_dir / "prefs.db";
  const std::string input(reinterpret_cast<const char*>(data), size);
  { std::ofstream(file, std::ios::binary) << input; }

  bool persistent = false;
  {
    engine::KeyValueStore store(file);
    persistent = store.persistent();
    if (store.setAside()) {
      Check(persistent, "a store set aside must start a new persistent one");
      Check(ReadBytes(*store.setAside()) == input, "the set-aside file differs from the original");
    } else if (!persistent) {
      Check(store.status().problem != engine::StoreProblem::None, "a store in memory must say why");
      Check(!store.status().detail.empty(), "a store in memory must say why in words");
      Check(ReadBytes(file) == input, "a file that was not taken must be left untouched");
    }
    for (const char* key : {"highscore", "walletSoftCurrencyAmount", "volume", "name"}) {
      (void)store.GetInt(key);
      (void)store.GetFloat(key);
      (void)store.GetString(key);
    }
    Check(store.SetInt("fuzz.written", 7), "the store refused a write");
    Check(store.GetInt("fuzz.written") == 7, "a write does not read back");
  }
  if (persistent) {
    engine::KeyValueStore again(file);
    Check(again.persistent() && !again.setAside(), "a store we wrote does not reopen as ours");
    Check(again.GetInt("fuzz.written") == 7, "a committed write was lost");
  }
  return 0;
}
