/*
 * Turns integers, decimals, rankings, dates and time spans into text through ICU, for one locale
 * shared by the whole process. The public calls reach that shared state through Active(), which
 * builds the integer formatters when there are none yet. Formatters for a digit count and for
 * ordinals are added on first use, and all are dropped together when the locale changes. When ICU
 * reports a failure or gives empty text, each formatting path falls back to a plainer form.
 */
#include "engine/text/NumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/rbnf.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/platform/LocalClock.h"

namespace engine {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

struct Formatters {
  LocalizedNumberFormatter integer;
  LocalizedNumberFormatter signedInteger;
  // Keyed by the digit count after clamping to 0..15, so this map and the next hold at most 16
  // entries each.
  std::map<int, LocalizedNumberFormatter> decimals;
  std::map<int, LocalizedNumberFormatter> fixed;
  std::unique_ptr<icu::RuleBasedNumberFormat> ordinal;  // built on first use
  // Stops Ordinal from retrying a failed build on each call; it lasts until the formatters are
  // replaced.
  bool ordinalFailed = false;
  icu::Locale locale;
};

struct State {
  std::string localeId = "en";
  std::unique_ptr<Formatters> current;
};

State& Current() {
  static State state;
  return state;
}

std::unique_ptr<Formatters> Build(const icu::Locale& locale) {
  auto f = std::make_unique<Formatters>();
  f->locale = locale;
  f->integer = NumberFormatter::withLocale(locale).precision(Precision::integer()).roundingMode(UNUM_ROUND_HALFEVEN);
  // Derived from integer, so the locale and rounding set above carry over.
  f->signedInteger = f->integer.sign(UNUM_SIGN_ALWAYS);
  return f;
}

// The reference holds only until SetLocale or ResetForTests replaces the formatters, so callers
// fetch it anew each time.
Formatters& Active() {
  State& s = Current();
  if (!s.current) s.current = Build(icu::Locale(s.localeId.c_str()));
  return *s.current;
}

std::string DecimalText(const LocalizedNumberFormatter& formatter, double value) {
  UErrorCode status = U_ZERO_ERROR;
  icu::number::FormattedNumber formatted = formatter.formatDouble(value, status);
  std::string out;
  if (U_SUCCESS(status)) {
    icu::UnicodeString text = formatted.toString(status);
    if (U_SUCCESS(status)) text.toUTF8String(out);
  }
  if (out.empty()) {  // ICU could not format: the plain form rather than nothing
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    out = buffer;
  }
  return out;
}

std::string IntegerText(int64_t value, bool withSign) {
  Formatters& f = Active();
  UErrorCode status = U_ZERO_ERROR;
  icu::number::FormattedNumber formatted = (withSign ? f.signedInteger : f.integer).formatInt(value, status);
  std::string out;
  if (U_SUCCESS(status)) {
    icu::UnicodeString text = formatted.toString(status);
    if (U_SUCCESS(status)) text.toUTF8String(out);
  }
  // std::to_string writes the minus itself, so only zero and above need a sign added: 0 gives
  // "+0", -3 stays "-3".
  if (out.empty()) out = (withSign && value >= 0 ? "+" : "") + std::to_string(value);
  return out;
}

}  // namespace

bool NumberFormat::SetLocale(std::string_view localeId) {
  std::string id(localeId);
  for (char& c : id) {
    if (c == '-') c = '_';
  }
  icu::Locale locale(id.c_str());
  // Returns before the shared state is touched, so a rejected id leaves the current locale and its
  // formatters in place.
  if (id.empty() || locale.isBogus() || std::string(locale.getLanguage()).empty()) return false;
  // ICU builds a formatter for any well-formed id; a language it holds no data for falls back to
  // the root locale, which is the neutral form anyway.
  State& s = Current();
  // Compares ICU's normalised name, so "pt-BR" after "pt_BR" keeps the cached formatters. With
  // none built yet, an equal id still goes on to build them.
  if (s.current && s.localeId == locale.getName()) return true;
  s.localeId = locale.getName();
  s.current = Build(locale);
  return true;
}

const std::string& NumberFormat::GetLocale() { return Current().localeId; }

std::string NumberFormat::Integer(int64_t value) { return IntegerText(value, false); }

std::string NumberFormat::Signed(int64_t value) { return IntegerText(value, true); }

std::string NumberFormat::Decimal(double value, int maxFractionDigits) {
  // NaN and the infinities have no useful digits and are shown as a plain zero.
  if (!std::isfinite(value)) return Integer(0);
  if (maxFractionDigits < 0) maxFractionDigits = 0;
  if (maxFractionDigits > 15) maxFractionDigits = 15;
  Formatters& f = Active();
  auto it = f.decimals.find(maxFractionDigits);
  if (it == f.decimals.end()) {
    it = f.decimals
             .emplace(maxFractionDigits, NumberFormatter::withLocale(f.locale)
                                             .precision(Precision::maxFraction(maxFractionDigits))
                                             .roundingMode(UNUM_ROUND_HALFEVEN))
             .first;
  }
  return DecimalText(it->second, value);
}

std::string NumberFormat::Fixed(double value, int fractionDigits) {
  // Zero goes on through the formatter here, so a non-finite value keeps its decimals: "0.00" in
  // English for 2 digits.
  if (!std::isfinite(value)) value = 0.0;
  // Clamped before the lookup, so -1 shares the entry of 0 and 20 that of 15.
  fractionDigits = std::clamp(fractionDigits, 0, 15);
  Formatters& f = Active();
  auto it = f.fixed.find(fractionDigits);
  if (it == f.fixed.end()) {
    it = f.fixed
             .emplace(fractionDigits, NumberFormatter::withLocale(f.locale)
                                          .precision(Precision::fixedFraction(fractionDigits))
                                          .roundingMode(UNUM_ROUND_HALFEVEN))
             .first;
  }
  return DecimalText(it->second, value);
}

std::string NumberFormat::Ordinal(int64_t value) {
  Formatters& f = Active();
  if (!f.ordinal && !f.ordinalFailed) {
    UErrorCode status = U_ZERO_ERROR;
    f.ordinal = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_ORDINAL, f.locale, status);
    // The constructor reports failure through status, and the object can exist all the same; it is
    // dropped so the check below sees null.
    if (U_FAILURE(status)) {
      f.ordinal.reset();
      f.ordinalFailed = true;
    }
  }
  std::string out;
  if (f.ordinal) {
    icu::UnicodeString text;
    f.ordinal->format(static_cast<int64_t>(value), text);
    text.toUTF8String(out);
  }
  return out.empty() ? Integer(value) : out;
}

std::string NumberFormat::Date(int year, int month, int day) {
  char plain[32];
  // Written first because every failure path below returns it.
  std::snprintf(plain, sizeof plain, "%04d-%02d-%02d", year, month, day);
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return plain;
  Formatters& f = Active();
  UErrorCode status = U_ZERO_ERROR;
  // The skeleton names only the fields wanted; ICU picks their order and punctuation for the
  // locale.
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton("yMMMd", f.locale, status));
  if (U_FAILURE(status) || !format) return plain;
  // The date is a calendar day, not a moment: formatted at its midnight in GMT.
  format->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  // ICU counts time in milliseconds from 1970-01-01 UTC, and a day has 86,400,000. In a zone west
  // of GMT, that midnight would print as the day before.
  const double millis = static_cast<double>(LocalClock::DaysFromCivil(year, month, day)) * 86400000.0;
  icu::UnicodeString text;
  format->format(millis, text);
  std::string out;
  text.toUTF8String(out);
  return out.empty() ? std::string(plain) : out;
}

std::string NumberFormat::Clock(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  Formatters& f = Active();
  // Zero-filled by ICU so that the padding zero is also in the locale's digits.
  const LocalizedNumberFormatter twoDigits =
      NumberFormatter::withLocale(f.locale).integerWidth(icu::number::IntegerWidth::zeroFillTo(2)).grouping(UNUM_GROUPING_OFF);
  auto two = [&](int64_t v) {
    UErrorCode status = U_ZERO_ERROR;
    std::string out;
    // A failure in formatInt stays in status through toString, so one check covers both calls.
    icu::UnicodeString text = twoDigits.formatInt(v, status).toString(status);
    if (U_SUCCESS(status)) text.toUTF8String(out);
    if (out.empty()) out = (v < 10 ? "0" : "") + std::to_string(v);
    return out;
  };
  // For 7325: 7325 / 3600 is 2, 7325 / 60 is 122 and 122 % 60 is 2, 7325 % 60 is 5, giving
  // "2:02:05". Hours do not wrap at 24: 90000 gives "25:00:00".
  return Integer(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

std::string NumberFormat::Isolate(std::string_view text) {
  // The closing mark ends the isolate; without it the isolation would run on to the end of the
  // paragraph.
  return std::string("\u2068") + std::string(text) + "\u2069";
}

std::string NumberFormat::IsolatedSigned(int64_t value) { return Isolate(Signed(value)); }

void NumberFormat::ResetForTests() {
  State& s = Current();
  s.localeId = "en";
  // With no formatters left, the next Active() builds them again from the id set above.
  s.current.reset();
}

}  // namespace engine
