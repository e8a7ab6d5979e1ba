#pragma once
// Numbers as the player's language writes them: digits, grouping and decimal marks from ICU's
// data for one locale. Every number the player reads (scores, coins, prices, progress) goes through
// here, so a language change shows everywhere at once.
//
// The locale is set once the game has chosen its language (SetLocale("ar"), "ja", "pt-BR", ...);
// until then, and for a locale ICU cannot build, numbers are written the neutral English way.
// Formatters are built once per locale and reused; all calls are main-thread calls.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
 public:
  // An ICU locale id ("en", "ar-EG", "th"; "_" and "-" both accepted). Returns false and keeps
  // the neutral form when ICU does not know the language.
  static bool SetLocale(std::string_view localeId);
  static const std::string& GetLocale();

  // 12345 -> "12,345" (en), "١٢٬٣٤٥" (ar), "12.345" (de).
  static std::string Integer(int64_t value);
  // At most `maxFractionDigits` decimals, halves to even, no trailing zeros:
  // 812.57 -> "812.57", 3000 -> "3,000", 0.125 (2 digits) -> "0.12".
  static std::string Decimal(double value, int maxFractionDigits = 2);
  // Exactly `fractionDigits` decimals, halves to even: 5 (2 digits) -> "5.00", 4.99 -> "4,99" (pt).
  static std::string Fixed(double value, int fractionDigits);
  // A position in a ranking as the language writes it: 1 -> "1st" (en), "1." (de), "第1" (ja),
  // "ที่ 1" (th), "١." (ar).
  static std::string Ordinal(int64_t value);
  // Always with its sign: 150 -> "+150", -3 -> "-3", 0 -> "+0".
  static std::string Signed(int64_t value);
  // A signed number to place inside running text: wrapped in first-strong isolate marks
  // (U+2068 ... U+2069) so right-to-left text keeps "+150" in its order.
  static std::string IsolatedSigned(int64_t value);
  // Wraps any text (a number, "3/5") in the same isolate marks.
  static std::string Isolate(std::string_view text);
  // A calendar date as the language writes it, month by name: (2026, 12, 31) -> "Dec 31, 2026"
  // (en), "2026年12月31日" (ja), "31 déc. 2026" (fr). Out-of-range parts give "2026-12-31".
  static std::string Date(int year, int month, int day);
  // A span of whole seconds as a clock, in the language's digits: 3723 -> "1:02:03", 59 -> "0:00:59".
  static std::string Clock(int64_t seconds);

  // Back to the neutral form and no cached formatters, as in a fresh process.
  static void ResetForTests();
};

}  // namespace engine
