#pragma once
// The device's local wall-clock time as a tick count: 100-nanosecond intervals since 0001-01-01
// 00:00:00 (proleptic Gregorian), local time with no zone attached. Tests can pin the clock.
#include <cstdint>
#include <optional>

namespace engine {

class LocalClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  static int64_t NowTicks();
  // Pins NowTicks() to a value (none: back to the real clock).
  static void SetOverride(std::optional<int64_t> ticks);

  // Days since 1970-01-01 of a proleptic Gregorian date, and the date (year * 10000 + month * 100
  // + day) of such a day count.
  static int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
  static int64_t CivilFromDays(int64_t days);

  // The same count in Coordinated Universal Time (the daily challenge's calendar), pinned apart.
  static int64_t UtcNowTicks();
  static void SetUtcOverride(std::optional<int64_t> ticks);
};

}  // namespace engine
