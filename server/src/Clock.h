#pragma once
// Time as the service sees it: microseconds since the Unix epoch, UTC. Tests set it by hand to cross
// week boundaries and to order ties.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "common/CivilDate.h"

namespace tarvik::server {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMicros() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t NowMicros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t micros = 0) : now_(micros) {}
  int64_t NowMicros() const override { return now_.load(); }
  void Set(int64_t micros) { now_.store(micros); }
  void Advance(int64_t micros) { now_.fetch_add(micros); }

 private:
  std::atomic<int64_t> now_;
};

constexpr int64_t kMicrosPerDay = 86'400'000'000;

// The day number (days since 1970-01-01) of the Monday that starts the ISO week holding the given
// instant, in UTC. 1970-01-01 was a Thursday.
constexpr int64_t IsoWeekStartDay(int64_t micros) {
  int64_t day = micros / kMicrosPerDay;
  if (micros % kMicrosPerDay < 0) --day;
  int64_t offset = (day + 3) % 7;
  if (offset < 0) offset += 7;
  return day - offset;
}

// The UTC calendar date of an instant as the number YYYYMMDD (20261231), the daily challenge's
// day, on the proleptic Gregorian calendar.
constexpr int64_t UtcDateNumber(int64_t micros) {
  int64_t z = micros / kMicrosPerDay;
  if (micros % kMicrosPerDay < 0) --z;
  return common::CivilFromDays(z);
}

static_assert(UtcDateNumber(0) == 19700101);
static_assert(UtcDateNumber(20'818LL * kMicrosPerDay) == 20261231);
static_assert(UtcDateNumber(20'819LL * kMicrosPerDay - 1) == 20261231);
static_assert(UtcDateNumber(20'819LL * kMicrosPerDay) == 20270101);

}  // namespace tarvik::server
