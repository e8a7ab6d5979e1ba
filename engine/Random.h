#pragma once
// Seedable random source. A real draw from a to b includes both ends; an integer draw from a to b
// includes a and excludes b (and returns a when the range is empty).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : gen_(seed) {}

  void Seed(uint32_t seed) { gen_.seed(seed); }
  float Range(float a, float b);
  int Range(int a, int b);
  // A real number from 0 to 1, both included.
  float Value() { return Range(0.0f, 1.0f); }
  uint32_t NextU32() { return static_cast<uint32_t>(gen_()); }

  // The process-wide source the game draws from (seeded by --seed in headless runs).
  static Random& Global();
  static void InitState(uint32_t seed) { Global().Seed(seed); }
  static float RangeF(float a, float b) { return Global().Range(a, b); }
  static int RangeI(int a, int b) { return Global().Range(a, b); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
