// Exact decimal numbers for DECIMAL(d,p) fields and money.
//
// A Decimal is a scaled integer: units / 10^places, with at most 31 significant digits and at
// most 31 places. Addition, subtraction and multiplication are exact as long as the result fits
// in 31 digits; beyond that the result keeps its 31 most significant digits, rounded half away
// from zero. Division gives as many places as 31 digits allow, rounded the same way. A result
// whose whole part needs more than 31 digits, and a division by zero, throw DecimalError.
//
// Rounding everywhere is half away from zero: 2.345 to 2 places is 2.35, -2.345 is -2.35.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

using int128 = __int128;

class DecimalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Decimal {
 public:
  static constexpr int max_digits = 31;

  Decimal() = default;
  Decimal(std::int64_t value) : units_(value) {}  // NOLINT: whole numbers convert freely

  // A decimal text ("-12.50", " 3 "); a text that is not a number reads as 0.
  static Decimal fromText(std::string_view text);
  // As fromText, but nullopt for a text that is not a number.
  static std::optional<Decimal> parse(std::string_view text);
  // The REAL's shortest exact-reading decimal form: 0.1 gives 0.1, not its binary expansion.
  static Decimal fromReal(double value);
  // units / 10^places; places 0..31, |units| below 10^31.
  static Decimal fromUnits(int128 units, int places);

  int128 units() const { return units_; }
  int places() const { return places_; }
  // The value as an integer of the given places (rounded): what a DECIMAL(d,places) field holds.
  int128 unitsAt(int places) const;

  // Rounded half away from zero to `places` places (0..31).
  Decimal rounded(int places) const;
  // The value as a DECIMAL(digits,places) field holds it: rounded to its places; DecimalError
  // when the whole part does not fit in digits - places.
  Decimal fitted(int digits, int places) const;

  // The fraction cut off, as assigning to a LONG does; DecimalError outside the 32-bit range.
  std::int32_t toLong() const;
  double toReal() const;
  // "-12.50": a leading "-" when negative, all places kept, "0" before a leading point.
  std::string toText() const;

  bool isZero() const { return units_ == 0; }

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal operator-() const { return fromUnits(-units_, places_); }
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  // Compares values: 1.5 equals 1.50.
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

 private:
  int128 units_ = 0;
  int places_ = 0;
};

}  // namespace rt
