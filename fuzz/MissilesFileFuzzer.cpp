// missiles.json (missile kinds, explosions, pools, hazards) from arbitrary bytes, the other scene
// files as shipped: refused with named messages or accepted with values the game can use, never a
// crash.
#include "fuzz/SceneFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvik::fuzz;
  const std::string text = Bytes(data, size);
  FuzzMissiles(text, Shipped("waves.json"));
  return 0;
}
