#pragma once
// An exact base-10 amount for prices: a whole number of ten-thousandths, so 7.9 stays 7.9 and
// dropping the fraction never lands one below (as binary 6.9999... would).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

class Decimal {
 public:
  static constexpr int64_t SCALE = 10000;
  static constexpr int DIGITS = 4;

  constexpr Decimal() = default;
  static constexpr Decimal FromInt(int64_t whole) { return Decimal(whole * SCALE); }
  // "7.9", "-0.25", "12"; none for anything else or more than four decimals.
  static std::optional<Decimal> Parse(std::string_view text);
  // The nearest ten-thousandth (app-store prices come as binary doubles: 4.99).
  static Decimal FromDouble(double value);

  // The whole part, the fraction dropped (towards zero), clamped to the 32-bit range.
  int ToIntTruncated() const;
  double ToDouble() const { return static_cast<double>(units) / SCALE; }
  bool IsWhole() const { return units % SCALE == 0; }
  int64_t Units() const { return units; }
  // Shortest exact text with a '.' ("7.9", "5", "-0.25").
  std::string ToString() const;
  // Fixed-point text with `decimals` digits, rounded half away from zero ("4.99", "5.00").
  std::string ToFixed(int decimals) const;

  friend constexpr bool operator==(Decimal a, Decimal b) { return a.units == b.units; }
  friend constexpr bool operator<(Decimal a, Decimal b) { return a.units < b.units; }
  friend constexpr bool operator>(Decimal a, Decimal b) { return a.units > b.units; }

 private:
  constexpr explicit Decimal(int64_t u) : units(u) {}
  int64_t units = 0;
};

}  // namespace tarvik
