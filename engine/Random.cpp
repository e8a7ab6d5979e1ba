#include "engine/Random.h"

namespace engine {

float Random::Range(float a, float b) {
  // k in [0, 2^24]: 2^24 + 1 evenly spaced steps, so b itself can come out.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t k = static_cast<uint32_t>(gen_() % (kSteps + 1u));
  return a + (b - a) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  std::uniform_int_distribution<uint64_t> dist(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(dist(gen_)));
}

Random& Random::Global() {
  static Random random;
  return random;
}

}  // namespace engine
