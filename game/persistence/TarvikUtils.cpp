/*
 * Converts between calendar dates, tick counts and their texts, and offers integer arithmetic that
 * stops at the int limits. Ticks count from 0001-01-01 00:00, and both directions of the
 * conversion use years that begin in March. The text parsers return none for malformed input,
 * whereas FromTicks clamps negative input.
 */
#include "persistence/TarvikUtils.h"

#include <limits>

#include "engine/platform/LocalClock.h"

namespace tarvik {

namespace {

// One tick is therefore 100 nanoseconds.
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerDay = 864'000'000'000;

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as part of the previous year, which puts the leap day at the very
  // end of a year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 January gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 306 days from 0000-03-01 to 0001-01-01.
  return era * 146097 + doe - 306;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be within 1 to 12.
int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

// The fields are not checked here. 0001-01-01 00:00:00.000 gives 0.
int64_t DateTime::Ticks() const {
  int64_t days = DaysFromCivil(year, month, day);
  int64_t ms = ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  return days * kTicksPerDay + ms * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks) {
  if (ticks < 0) ticks = 0;
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Inverse of DaysFromCivil.
  int64_t z = days + 306;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days, so day 1460, a 29 February, still gives year 3 (1459 /
  // 365) instead of 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are numbered from March as 0, so day 306 gives 10, which becomes January below.
  const int64_t mp = (5 * doy + 2) / 153;
  DateTime dt;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  // Ticks below a whole millisecond are dropped, so converting back can give up to 9,999 fewer.
  int64_t ms = rest / kTicksPerMillisecond;
  dt.millisecond = static_cast<int>(ms % 1000);
  dt.second = static_cast<int>(ms / 1000 % 60);
  dt.minute = static_cast<int>(ms / 60000 % 60);
  dt.hour = static_cast<int>(ms / 3600000);
  return dt;
}

std::optional<DateTime> TarvikUtils::ConvertToDateTime(std::string_view text) {
  // dd/MM/yyyy HH:mm:ss.fff
  static constexpr std::string_view kShape = "00/00/0000 00:00:00.000";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit; other characters must match exactly. The number
    // lambda relies on this check.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTime dt;
  dt.day = number(0, 2);
  dt.month = number(3, 2);
  dt.year = number(6, 4);
  dt.hour = number(11, 2);
  dt.minute = number(14, 2);
  dt.second = number(17, 2);
  dt.millisecond = number(20, 3);
  // The month range is tested before DaysInMonth uses it as an index. 29/02/2024 passes and
  // 29/02/2023 does not. Milliseconds need no test, as three digits cannot exceed 999.
  if (dt.year < 1 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > DaysInMonth(dt.year, dt.month) ||
      dt.hour > 23 || dt.minute > 59 || dt.second > 59) {
    return std::nullopt;
  }
  return dt;
}

int64_t TarvikUtils::NowTicks() { return engine::LocalClock::NowTicks(); }

std::string TarvikUtils::TicksToText(int64_t ticks) { return std::to_string(ticks); }

std::optional<int64_t> TarvikUtils::ParseTicks(std::string_view text) {
  // Nineteen digits always fit in uint64_t, so the loop cannot overflow and the int64_t limit can
  // be tested afterwards. Signs are refused, so a negative count from TicksToText does not parse
  // back.
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return static_cast<int64_t>(value);
}

int TarvikUtils::SaturatingAdd(int a, int b) {
  // Widening before the addition avoids signed overflow: 2147483647 + 1 returns 2147483647.
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

int TarvikUtils::SaturatingMultiply(int a, int b) {
  // The product of two ints fits in 64 bits; 100000 * 100000 is cut to 2147483647.
  int64_t product = static_cast<int64_t>(a) * b;
  if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(product);
}

std::string EscapeReplacement(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '$') out += '$';
  }
  return out;
}

}  // namespace tarvik
