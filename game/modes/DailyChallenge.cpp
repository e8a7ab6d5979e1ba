/*
 * Handles UTC calendar days written as yyyymmdd numbers and the best scores stored for each. Date
 * arithmetic goes through a count of days since the Unix epoch and back, which takes care of month
 * ends and leap years. Scores live in the player preferences under one key per day, in a local and
 * a verified series, and the best shown is the higher of the two. The day of the current run is
 * held only in memory.
 */
#include "modes/DailyChallenge.h"

#include <algorithm>

#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"

namespace tarvik {

using engine::LocalClock;
using engine::PlayerPrefs;

namespace {

constexpr int64_t kTicksPerDay = LocalClock::kTicksPerSecond * DailyChallenge::SECONDS_PER_DAY;

// 0 stands for no day set; it also fails IsValidDay, so a score recorded under it is refused.
uint32_t g_runDay = 0;

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) { return LocalClock::DaysFromCivil(y, m, d); }
uint32_t CivilFromDays(int64_t days) { return static_cast<uint32_t>(LocalClock::CivilFromDays(days)); }

// Splits the digits: 20240307 gives 2024, then 202403 % 100 = 3, then 7.
int64_t DaysOf(uint32_t day) { return DaysFromCivil(day / 10000, day / 100 % 100, day % 100); }

// C++ division truncates towards zero, which would put moments just before the epoch on the wrong
// day. Here -1 over 10 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string Key(const char* prefix, uint32_t day) { return prefix + std::to_string(day); }

}  // namespace

uint32_t DailyChallenge::DayOfTicks(int64_t utcTicks) {
  return CivilFromDays(FloorDiv(utcTicks - LocalClock::kUnixEpochTicks, kTicksPerDay));
}

uint32_t DailyChallenge::Today() { return DayOfTicks(LocalClock::UtcNowTicks()); }

// The range checks alone would pass a date such as 30 February; converting to a day count and back
// exposes it, because the result differs from the input.
bool DailyChallenge::IsValidDay(uint32_t day) {
  const uint32_t y = day / 10000, m = day / 100 % 100, d = day % 100;
  if (y < 2000 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  return CivilFromDays(DaysFromCivil(y, m, d)) == day;  // 20270230 comes back as 20270302
}

// Goes through the day count, so 20240301 gives 20240229.
uint32_t DailyChallenge::DayBefore(uint32_t day) { return CivilFromDays(DaysOf(day) - 1); }

uint32_t DailyChallenge::DayAfter(uint32_t day) { return CivilFromDays(DaysOf(day) + 1); }

// Ranges from 1 to SECONDS_PER_DAY: exactly at midnight the whole new day is still ahead, so it
// never returns 0.
int64_t DailyChallenge::SecondsUntilNextDay() {
  const int64_t since = LocalClock::UtcNowTicks() - LocalClock::kUnixEpochTicks;
  const int64_t intoDay = since - FloorDiv(since, kTicksPerDay) * kTicksPerDay;
  // Rounded up: the last tick before midnight still shows one second.
  return (kTicksPerDay - intoDay + LocalClock::kTicksPerSecond - 1) / LocalClock::kTicksPerSecond;
}

std::string DailyChallenge::FormatDate(uint32_t day) {
  return engine::NumberFormat::Date(static_cast<int>(day / 10000), static_cast<int>(day / 100 % 100),
                                    static_cast<int>(day % 100));
}

// A missing entry reads as 0, and a negative stored value is raised to 0.
int DailyChallenge::GetLocalBest(uint32_t day) { return std::max(0, PlayerPrefs::GetInt(Key(LOCAL_BEST_PREFIX, day), 0)); }

int DailyChallenge::GetVerifiedBest(uint32_t day) {
  return std::max(0, PlayerPrefs::GetInt(Key(VERIFIED_BEST_PREFIX, day), 0));
}

int DailyChallenge::GetBest(uint32_t day) { return std::max(GetLocalBest(day), GetVerifiedBest(day)); }

// Only ever raises the stored value, so results arriving late or out of order cannot lower it.
void DailyChallenge::SetVerifiedBest(uint32_t day, int score) {
  if (!IsValidDay(day) || score <= GetVerifiedBest(day)) return;
  PlayerPrefs::SetInt(Key(VERIFIED_BEST_PREFIX, day), score);
}

bool DailyChallenge::RecordScore(uint32_t day, int score) {
  if (!IsValidDay(day)) return false;
  // Must be read before the write below, since the local best is part of it. With local 40 and
  // verified 70, a score of 55 is stored as the new local best but returns false; 80 returns true.
  const int before = GetBest(day);
  if (score > GetLocalBest(day)) PlayerPrefs::SetInt(Key(LOCAL_BEST_PREFIX, day), score);
  return score > before;
}

uint32_t DailyChallenge::GetRunDay() { return g_runDay; }

void DailyChallenge::SetRunDay(uint32_t day) { g_runDay = day; }

void DailyChallenge::ResetForTests() { g_runDay = 0; }

}  // namespace tarvik
