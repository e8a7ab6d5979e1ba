#pragma once
// Small helpers for data that crosses the game's boundary: web dates, ticks text, replacement text,
// and 32-bit arithmetic that saturates instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A local date and time without zone, to the millisecond.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // 100-nanosecond ticks since 0001-01-01 00:00:00.
  int64_t Ticks() const;
  static DateTime FromTicks(int64_t ticks);
  bool operator==(const DateTime&) const = default;
};

class TarvikUtils {
 public:
  static constexpr const char* DATE_TIME_FORMAT = "dd/MM/yyyy HH:mm:ss.fff";

  // Parses text of exactly DATE_TIME_FORMAT (culture-invariant digits, "/" and ":" literal).
  // Text that does not match, or names no real date, gives none: the caller's format error.
  static std::optional<DateTime> ConvertToDateTime(std::string_view text);

  // Ticks text: the decimal digits of a tick count.
  static int64_t NowTicks();
  static std::string TicksToText(int64_t ticks);
  // None for anything but plain decimal digits of a count in 64-bit range.
  static std::optional<int64_t> ParseTicks(std::string_view text);

  static int SaturatingAdd(int a, int b);
  static int SaturatingMultiply(int a, int b);
};

// Doubles every "$", so outside text (a player's name) passed as a replacement to
// LocalizationManager::GetText shows exactly as typed.
std::string EscapeReplacement(std::string text);

}  // namespace tarvik
