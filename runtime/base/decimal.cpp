/*
 * Works on unsigned magnitudes and puts the sign back last. An operator takes the magnitudes of
 * its operands, aligns or multiplies them in a 256-bit Wide, and hands the raw result with its
 * number of places to make, which rounds it into 31 digits or throws. Text enters through parse,
 * which also ends in make, and a REAL goes through its text form first. make in turn ends in
 * fromUnits, which checks the range of units and places.
 */
#include "runtime/base/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/base/text.h"

namespace rt {

namespace {

using u128 = unsigned __int128;

// A u128 holds powers up to 10^38; the callers here stay at 31 or below.
constexpr u128 powerOfTen(int n) {
  u128 value = 1;
  for (int i = 0; i < n; ++i) value *= 10;
  return value;
}

constexpr u128 kDigitLimit = powerOfTen(Decimal::max_digits);  // 10^31: first value too large

// A 256-bit magnitude: room for the exact product or aligned sum of two 31-digit values.
struct Wide {
  std::uint64_t limb[4] = {};  // least significant first

  static Wide of(u128 v) {
    Wide w;
    w.limb[0] = static_cast<std::uint64_t>(v);
    w.limb[1] = static_cast<std::uint64_t>(v >> 64);
    return w;
  }
  // Ignores the two upper limbs, so the result is the whole value only while they are zero;
  // belowDigitLimit tests them first.
  u128 low128() const { return (static_cast<u128>(limb[1]) << 64) | limb[0]; }
  bool belowDigitLimit() const { return limb[2] == 0 && limb[3] == 0 && low128() < kDigitLimit; }
  bool isZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }

  // Carries from the lowest limb up; a carry out of the top limb is lost. The magnitudes built
  // here stay below about 10^63, while 256 bits reach about 10^77.
  void multiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    u128 carry = addend;
    for (auto& l : limb) {
      u128 t = static_cast<u128>(l) * factor + carry;
      l = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  void scaleUp(int tens) {
    for (int i = 0; i < tens; ++i) multiplyAdd(10, 0);
  }
  // Divides by 10 and answers the digit dropped.
  int dropDigit() {
    // Long division from the top limb down. The rest is below 10, so each quotient fits in one
    // limb.
    u128 rest = 0;
    for (int i = 3; i >= 0; --i) {
      u128 t = (rest << 64) | limb[i];
      limb[i] = static_cast<std::uint64_t>(t / 10);
      rest = t % 10;
    }
    return static_cast<int>(rest);
  }

  friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i) {
      if (a.limb[i] != b.limb[i]) return a.limb[i] <=> b.limb[i];
    }
    return std::strong_ordering::equal;
  }
  friend Wide operator+(Wide a, const Wide& b) {
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      u128 t = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
      a.limb[i] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    return a;
  }
  // a - b for a >= b.
  friend Wide operator-(Wide a, const Wide& b) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
      // With a limb of all ones and a borrow coming in, bi wraps to 0; the test bi < borrow
      // catches that and passes the borrow on.
      std::uint64_t bi = b.limb[i] + borrow;
      borrow = (bi < borrow || a.limb[i] < bi) ? 1 : 0;
      a.limb[i] -= bi;
    }
    return a;
  }
  static Wide product(u128 a, u128 b) {
    std::uint64_t x[2] = {static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(a >> 64)};
    std::uint64_t y[2] = {static_cast<std::uint64_t>(b), static_cast<std::uint64_t>(b >> 64)};
    Wide w;
    for (int i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        // Cannot overflow: (2^64-1)^2 plus two more values of at most 2^64-1 comes to 2^128-1 at
        // most.
        u128 t = static_cast<u128>(x[i]) * y[j] + w.limb[i + j] + carry;
        w.limb[i + j] = static_cast<std::uint64_t>(t);
        carry = t >> 64;
      }
      w.limb[i + 2] = static_cast<std::uint64_t>(carry);
    }
    return w;
  }
};

// The cast comes before the negation because the lowest int128 has no positive counterpart in
// int128.
u128 magnitude(int128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

// Brings `mag` from `from` places to `to` places, rounding half away from zero when places go.
Wide rescale(Wide mag, int from, int to) {
  if (to >= from) {
    mag.scaleUp(to - from);
    return mag;
  }
  int last = 0;
  // The last digit dropped alone decides the rounding: 2.3449 to 2 places drops 9, then 4, and
  // stays 2.34.
  for (int p = from; p > to; --p) last = mag.dropDigit();
  if (last >= 5) mag.multiplyAdd(1, 1);
  return mag;
}

// The decimal sign * mag / 10^places, cut to 31 digits and 31 places with rounding.
Decimal make(bool negative, Wide mag, int places) {
  // Division can bring negative places: 6 / 0.02 arrives as 3 with -2 places and becomes 300.
  if (places < 0) {
    mag.scaleUp(-places);
    places = 0;
  }
  int target = std::min(places, Decimal::max_digits);
  Wide probe = rescale(mag, places, target);
  // Each try starts again from `mag`, not from the last probe, so that a value is rounded once:
  // 0.445 to 1 place is 0.4, but by way of 0.45 it would be 0.5. Rounding up can itself add a
  // digit: 30 nines and .96 fail at 2 places, become 10^31 units at 1 place, and fit at 0 places
  // as 10^30.
  while (!probe.belowDigitLimit()) {
    if (target == 0) throw DecimalError("Decimal overflow: more than 31 digits");
    probe = rescale(mag, places, --target);
  }
  int128 units = static_cast<int128>(probe.low128());
  return Decimal::fromUnits(negative ? -units : units, target);
}

// Zero counts as no digits, so the leading zeros of a small quotient use up none of the 31.
int digitCount(u128 v) {
  int n = 0;
  for (; v != 0; v /= 10) ++n;
  return n;
}

}  // namespace

Decimal Decimal::fromUnits(int128 units, int places) {
  if (places < 0 || places > max_digits || magnitude(units) >= kDigitLimit) {
    throw DecimalError("Decimal out of range: more than 31 digits");
  }
  Decimal d;
  d.units_ = units;
  d.places_ = places;
  return d;
}

// A text with too many whole digits throws DecimalError instead of giving nullopt, so callers have
// two kinds of failure to handle. "5." and ".5" are numbers; a lone "." or sign is not.
std::optional<Decimal> Decimal::parse(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  Wide mag;
  int places = 0;
  int whole_digits = 0;
  bool point = false;
  bool any_digit = false;
  for (char c : s) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any_digit = true;
    if (point) {
      // Digits past the first one beyond 31 places cannot change the rounded value.
      if (places > max_digits) continue;
      // Stops at 32: 31 places to keep and one to round by.
      ++places;
    } else if (whole_digits > 0 || c != '0') {
      // Leading zeros are not counted, so "000123" has three whole digits.
      if (++whole_digits > max_digits) throw DecimalError("Decimal overflow: more than 31 digits");
    }
    mag.multiplyAdd(10, static_cast<std::uint64_t>(c - '0'));
  }
  if (!any_digit) return std::nullopt;
  return make(negative, mag, places);
}

Decimal Decimal::fromText(std::string_view text) { return parse(text).value_or(Decimal{}); }

Decimal Decimal::fromReal(double value) {
  if (!std::isfinite(value)) throw DecimalError("Decimal from a REAL that is not a number");
  // Fixed notation of a double can run to over 300 characters, for very large and very small
  // values alike.
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return fromText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Decimal Decimal::rounded(int places) const {
  if (places < 0 || places > max_digits) throw DecimalError("Decimal places out of range");
  return make(units_ < 0, rescale(Wide::of(magnitude(units_)), places_, places), places);
}

int128 Decimal::unitsAt(int places) const {
  Decimal r = rounded(places);
  // make gives up places when 31 digits are not enough, so fewer places than asked for mean
  // overflow: 10^30 at 2 places would need 33 digits.
  if (r.places_ != places) throw DecimalError("Decimal overflow: more than 31 digits");
  return r.units_;
}

Decimal Decimal::fitted(int digits, int places) const {
  if (digits < 1 || digits > max_digits || places < 0 || places > digits) {
    throw DecimalError("Invalid DECIMAL size");
  }
  int128 units = unitsAt(places);
  // Tested after rounding, which can add a digit: for DECIMAL(5,2), 999.994 gives 99999 units and
  // fits, 999.995 gives 100000 and throws.
  if (magnitude(units) >= powerOfTen(digits)) {
    throw DecimalError("Value " + toText() + " does not fit DECIMAL(" + std::to_string(digits) + "," +
                       std::to_string(places) + ")");
  }
  return fromUnits(units, places);
}

std::int32_t Decimal::toLong() const {
  // Integer division cuts toward zero, so -2.9 gives -2.
  int128 whole = units_ / static_cast<int128>(powerOfTen(places_));
  if (whole > std::numeric_limits<std::int32_t>::max() || whole < std::numeric_limits<std::int32_t>::min()) {
    throw DecimalError("Value " + toText() + " is out of the LONG range");
  }
  return static_cast<std::int32_t>(whole);
}

double Decimal::toReal() const { return std::strtod(toText().c_str(), nullptr); }

std::string Decimal::toText() const {
  std::string digits;
  for (u128 v = magnitude(units_); v != 0; v /= 10) digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
  // Pads to one digit more than the places: 5 units at 2 places become "005", then "0.05". Zero,
  // which yields no digits above, gets its "0" here too.
  if (digits.size() < static_cast<std::size_t>(places_) + 1) {
    digits.insert(0, static_cast<std::size_t>(places_) + 1 - digits.size(), '0');
  }
  if (places_ > 0) digits.insert(digits.size() - static_cast<std::size_t>(places_), 1, '.');
  return units_ < 0 ? "-" + digits : digits;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  int places = std::max(a.places_, b.places_);
  // Aligning to the larger number of places only adds zeros, so nothing is rounded before make.
  Wide x = rescale(Wide::of(magnitude(a.units_)), a.places_, places);
  Wide y = rescale(Wide::of(magnitude(b.units_)), b.places_, places);
  bool a_negative = a.units_ < 0;
  bool b_negative = b.units_ < 0;
  if (a_negative == b_negative) return make(a_negative, x + y, places);
  // Wide has no sign, so the smaller magnitude is taken from the larger, whose sign the result
  // gets: 2 + -5 gives 3 with the sign of b.
  if (x >= y) return make(a_negative, x - y, places);
  return make(b_negative, y - x, places);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  return make((a.units_ < 0) != (b.units_ < 0), Wide::product(magnitude(a.units_), magnitude(b.units_)),
              a.places_ + b.places_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.units_ == 0) throw DecimalError("Division by zero");
  u128 divisor = magnitude(b.units_);
  u128 rest = magnitude(a.units_);
  Wide quotient = Wide::of(rest / divisor);
  rest %= divisor;
  // Long division, one more digit than the result keeps so that `make` rounds it correctly.
  int places = a.places_ - b.places_;
  // Ends when the division comes out even, or with 32 places or 32 digits. 2 / 3 stops at 32
  // sixes, and make drops the last one and rounds up to a final 7.
  while (rest != 0 && places <= Decimal::max_digits && digitCount(quotient.low128()) <= Decimal::max_digits) {
    rest *= 10;
    quotient.multiplyAdd(10, static_cast<std::uint64_t>(rest / divisor));
    rest %= divisor;
    ++places;
  }
  return make((a.units_ < 0) != (b.units_ < 0), quotient, places);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  bool a_negative = a.units_ < 0;
  bool b_negative = b.units_ < 0;
  // The sides are swapped because true orders after false: a negative `a` against a positive `b`
  // compares false with true, which is less.
  if (a_negative != b_negative) return b_negative <=> a_negative;
  int places = std::max(a.places_, b.places_);
  Wide x = rescale(Wide::of(magnitude(a.units_)), a.places_, places);
  Wide y = rescale(Wide::of(magnitude(b.units_)), b.places_, places);
  // For two negatives the larger magnitude is the smaller value.
  return a_negative ? y <=> x : x <=> y;
}

}  // namespace rt
