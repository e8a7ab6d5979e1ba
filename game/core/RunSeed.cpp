#include "core/RunSeed.h"

#include "engine/Random.h"

namespace tarvik {

namespace {
struct State {
  uint32_t base = 1;
  uint32_t run = 0;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void RunSeed::SetBaseSeed(uint32_t seed) {
  S().base = seed;
  S().run = 0;
}

uint32_t RunSeed::GetBaseSeed() { return S().base; }

namespace {
// SplitMix64 of a 64-bit key, folded to 32 bits.
uint32_t Mix(uint64_t key) {
  uint64_t z = key + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z ^ (z >> 32));
}
// "DAIL" in the high word keeps the daily streams apart from every (seed, run) pair's.
constexpr uint64_t DAILY_TAG = 0x4441494Cull;
}  // namespace

uint32_t RunSeed::ForRun(uint32_t baseSeed, uint32_t runNumber) {
  // Neighbouring seeds and run numbers give unrelated streams.
  return Mix(static_cast<uint64_t>(baseSeed) << 32 | runNumber);
}

uint32_t RunSeed::ForDay(uint32_t yyyymmdd) {
  // Mixed twice so the key cannot coincide with ForRun(DAILY_TAG, date).
  return Mix(Mix(DAILY_TAG << 32 | yyyymmdd) ^ (DAILY_TAG << 32));
}

uint32_t RunSeed::BeginRun() { return BeginRunNumber(S().run + 1); }

uint32_t RunSeed::BeginRunNumber(uint32_t runNumber) {
  S().run = runNumber;
  const uint32_t seed = ForRun(S().base, runNumber);
  engine::Random::InitState(seed);
  return seed;
}

uint32_t RunSeed::GetRunNumber() { return S().run; }

void RunSeed::ResetForTests() { S() = State{}; }

}  // namespace tarvik
