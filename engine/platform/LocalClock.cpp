/*
 * Reads the system clock as ticks, in local time or in UTC, and passes calendar conversions to
 * common code. Each of the two clocks has its own override, which is returned unchanged while set,
 * so pinning one leaves the other running.
 */
#include "engine/platform/LocalClock.h"

#include "common/CivilDate.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

std::optional<int64_t>& override() {
  static std::optional<int64_t> value;
  return value;
}

std::optional<int64_t>& utcOverride() {
  static std::optional<int64_t> value;
  return value;
}

}  // namespace

int64_t LocalClock::DaysFromCivil(int64_t y, int64_t m, int64_t d) { return common::DaysFromCivil(y, m, d); }

int64_t LocalClock::CivilFromDays(int64_t z) { return common::CivilFromDays(z); }

int64_t LocalClock::UtcNowTicks() {
  if (utcOverride()) return *utcOverride();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  // Floor division: before 1970 the ticks still count up.
  int64_t ticks = sinceEpoch / 100;
  // Division truncates toward zero: -150 ns gives -1 with remainder -50, corrected to -2.
  if (sinceEpoch % 100 < 0) ticks -= 1;
  return kUnixEpochTicks + ticks;
}

void LocalClock::SetUtcOverride(std::optional<int64_t> ticks) { utcOverride() = ticks; }

int64_t LocalClock::NowTicks() {
  if (override()) return *override();
  auto now = std::chrono::system_clock::now();
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  int64_t seconds = sinceEpoch / 1'000'000'000;
  int64_t subTicks = (sinceEpoch % 1'000'000'000) / 100;
  // For -1.5 s the division gives -1 and -5,000,000 ticks, which become -2 and 5,000,000.
  if (subTicks < 0) {
    subTicks += kTicksPerSecond;
    seconds -= 1;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // Stays 0 if the conversion fails, which makes the result UTC.
  long offset = 0;
  if (localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff;
  return kUnixEpochTicks + (seconds + offset) * kTicksPerSecond + subTicks;
}

void LocalClock::SetOverride(std::optional<int64_t> ticks) { override() = ticks; }

}  // namespace engine
