#include "engine/platform/LocalClock.h"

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

// H. Hinnant's days_from_civil and civil_from_days.
int64_t LocalClock::DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int64_t LocalClock::CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return y * 10000 + m * 100 + d;
}

int64_t LocalClock::UtcNowTicks() {
  if (utcOverride()) return *utcOverride();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  // Floor division: before 1970 the ticks still count up.
  int64_t ticks = sinceEpoch / 100;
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
  if (subTicks < 0) {
    subTicks += kTicksPerSecond;
    seconds -= 1;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  long offset = 0;
  if (localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff;
  return kUnixEpochTicks + (seconds + offset) * kTicksPerSecond + subTicks;
}

void LocalClock::SetOverride(std::optional<int64_t> ticks) { override() = ticks; }

}  // namespace engine
