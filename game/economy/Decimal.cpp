/*
 * Converts between text, doubles and a signed count of ten-thousandths. Parse and FromDouble build
 * that count, while the text and integer conversions read it back. ToString is ToFixed at full
 * precision with the trailing zeros cut.
 */
#include "economy/Decimal.h"

#include <climits>
#include <cmath>

namespace tarvik {

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    if (whole > (INT64_MAX / SCALE) / 10) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++fractionDigits > DIGITS) return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  // Rejects leftover characters and text without a digit, such as "-" or "."; "5." and ".5" both
  // pass.
  if (i != text.size() || digits + static_cast<size_t>(fractionDigits) == 0) return std::nullopt;
  // Pads to four places: "7.9" reads fraction 9, padded to 9000, giving 79000 units.
  for (int d = fractionDigits; d < DIGITS; ++d) fraction *= 10;
  const int64_t units = whole * SCALE + fraction;
  return Decimal(negative ? -units : units);
}

Decimal Decimal::FromDouble(double value) {
  // NaN and the infinities become 0.
  if (!std::isfinite(value)) return Decimal();
  const double scaled = std::round(value * SCALE);
  if (scaled >= 9.0e18) return Decimal(static_cast<int64_t>(9.0e18));
  if (scaled <= -9.0e18) return Decimal(static_cast<int64_t>(-9.0e18));
  return Decimal(static_cast<int64_t>(scaled));
}

int Decimal::ToIntTruncated() const {
  const int64_t whole = units / SCALE;
  if (whole > INT_MAX) return INT_MAX;
  if (whole < INT_MIN) return INT_MIN;
  return static_cast<int>(whole);
}

std::string Decimal::ToString() const {
  std::string text = ToFixed(DIGITS);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // "10.0000" has become "10." here; the dot stopped the loop before the whole part's own zero.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string Decimal::ToFixed(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > DIGITS) decimals = DIGITS;
  int64_t step = 1;
  for (int d = decimals; d < DIGITS; ++d) step *= 10;
  const bool negative = units < 0;
  // Negating as unsigned also covers the lowest 64-bit value, which has no positive counterpart.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
  // Adding half a step rounds the magnitude: 4.995 at two decimals is (49950 + 50) / 100 = 500,
  // "5.00".
  magnitude = (magnitude + static_cast<uint64_t>(step) / 2) / static_cast<uint64_t>(step);
  uint64_t perWhole = 1;
  for (int d = 0; d < decimals; ++d) perWhole *= 10;
  // -0.001 at two decimals rounds to 0 and loses its minus sign.
  std::string text = (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude / perWhole);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % perWhole);
    text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

}  // namespace tarvik
