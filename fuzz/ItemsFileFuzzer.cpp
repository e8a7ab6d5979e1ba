// items.json (the token, the power-up items, their spawn points, the edge pointer, particles,
// floating texts and flying icons) from arbitrary bytes: refused with messages that name the file,
// leaving the caller's values as they were, or accepted with values the game can use, never a
// crash.
#include "fuzz/SceneFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvik::fuzz;
  FuzzItems(Bytes(data, size));
  return 0;
}
