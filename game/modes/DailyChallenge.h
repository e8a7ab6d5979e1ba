#pragma once
// The daily challenge's calendar and the player's bests. A day is a UTC calendar date written as
// the number YYYYMMDD (20261231); every player meets the same sky on the same day. The clock is
// the engine's UTC clock, so tests can pin the date.
//
// The bests are kept in the player's store, one key per day: the best this device flew
// ("dailyBest_YYYYMMDD") and the verified board's figure for the player when a board reply told
// it ("dailyVerifiedBest_YYYYMMDD").
#include <cstdint>
#include <string>

namespace tarvik {

class DailyChallenge {
 public:
  static constexpr const char* LOCAL_BEST_PREFIX = "dailyBest_";
  static constexpr const char* VERIFIED_BEST_PREFIX = "dailyVerifiedBest_";
  static constexpr int64_t SECONDS_PER_DAY = 86400;

  // The day of a UTC tick count (engine::LocalClock's ticks).
  static uint32_t DayOfTicks(int64_t utcTicks);
  static uint32_t Today();
  // The calendar day before / after `day` (month and year ends, leap years).
  static uint32_t DayBefore(uint32_t day);
  static uint32_t DayAfter(uint32_t day);
  // A real calendar date between the years 2000 and 9999.
  static bool IsValidDay(uint32_t day);
  // Whole seconds until the next UTC midnight (1 to 86400).
  static int64_t SecondsUntilNextDay();
  // The day as the player's language writes it ("Dec 31, 2026").
  static std::string FormatDate(uint32_t day);

  // The best this device flew on the day, the verified board's figure, and the larger of the two.
  static int GetLocalBest(uint32_t day);
  static int GetVerifiedBest(uint32_t day);
  static int GetBest(uint32_t day);
  // A verified board listed the player with `score` on the day (kept when it is larger).
  static void SetVerifiedBest(uint32_t day, int score);
  // A finished daily run: keeps its score as the day's best when larger. Returns whether it beat
  // the day's best as it stood before (a first run with a score beats nothing's 0).
  static bool RecordScore(uint32_t day, int score);

  // The day of the daily run under way (the day it started: a run across midnight stays on it);
  // 0 when the run is not a daily one.
  static uint32_t GetRunDay();
  static void SetRunDay(uint32_t day);

  static void ResetForTests();
};

}  // namespace tarvik
