#pragma once
// One random stream per run: at the start of each run the game's random source is seeded from the
// session's seed and the run's number, so a run draws the same values whatever came before it
// (menus, earlier runs) and can be replayed on its own from those two numbers.
#include <cstdint>

namespace tarvik {

class RunSeed {
 public:
  // The session's seed (--seed, or a fresh one for a window game); runs count from 1 again.
  static void SetBaseSeed(uint32_t seed);
  static uint32_t GetBaseSeed();
  // The seed of run `runNumber` (1-based) of a session seeded with `baseSeed`.
  static uint32_t ForRun(uint32_t baseSeed, uint32_t runNumber);
  // The random stream seed of the daily challenge on the UTC date `yyyymmdd` (e.g. 20261231):
  // SplitMix64 of a fixed daily tag and the date, the same for every player and every attempt of
  // the day. Neighbouring days give unrelated streams.
  static uint32_t ForDay(uint32_t yyyymmdd);
  // Starts the next run: seeds the game's random source with its seed and returns it.
  static uint32_t BeginRun();
  // The number of the run under way (0 before the first).
  static uint32_t GetRunNumber();
  // Starts the given run of the session (a replay); the next BeginRun continues after it.
  static uint32_t BeginRunNumber(uint32_t runNumber);

  static void ResetForTests();
};

}  // namespace tarvik
