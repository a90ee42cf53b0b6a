/*
 * Cuts, compares and converts byte strings, and turns numbers into text and back. Reading a number
 * takes one path: numberText strips the blanks around it, isPlainNumber checks its shape and
 * readReal converts it; readAmount, readLong and textToReal build on that. The read functions
 * answer nothing for a bad text, where textToReal and textToLong fall back to 0. No state is kept,
 * and the views returned by clip, trim, sub and numberText point into the caller's text, which
 * must outlive them.
 */
#include "runtime/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace rt {

namespace {

// True when `text` is a sign, digits and at most one decimal point with at least one digit.
bool isPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Needed because a lone sign, a lone point or an empty text passes the loop; "5." and ".5" both
  // count as numbers.
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::size_t wholeCharacters(std::string_view text, std::size_t width) {
  if (text.size() <= width) return text.size();
  // text[length] is the first byte cut off: with a one-byte letter, then a two-byte one, and width
  // 2, it is a continuation byte, so the length drops to 1.
  std::size_t length = width;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

// Fixed-width fields are mostly blank tails: eight blanks at a time, then the rest one by one.
std::string_view clip(std::string_view text) {
  constexpr std::uint64_t eightBlanks = 0x2020202020202020ULL;
  std::size_t end = text.size();
  for (std::uint64_t word = 0; end >= 8; end -= 8) {
    // Copied because the eight bytes may lie unaligned; the first word that is not all blanks
    // leaves at most seven blanks to the loop below.
    std::memcpy(&word, text.data() + end - 8, 8);
    if (word != eightBlanks) break;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view{} : clip(text.substr(begin));
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view sub(std::string_view text, int start, int length) {
  if (length <= 0) return {};
  long first = std::max(1L, static_cast<long>(start));
  // Positions before 1 use up part of the length: start -1 and length 4 give last 3 and first 1,
  // so two characters.
  long last = static_cast<long>(start) + length;  // one past the last position wanted
  if (first > static_cast<long>(text.size()) || last <= first) return {};
  std::size_t count = static_cast<std::size_t>(last - first);
  return text.substr(static_cast<std::size_t>(first - 1), count);
}

std::strong_ordering compareText(std::string_view a, std::string_view b) {
  std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes above 0x7F sort after ASCII whether or not char is signed.
    auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (ca != cb) return ca <=> cb;
  }
  return std::strong_ordering::equal;
}

bool equalText(std::string_view a, std::string_view b) { return compareText(a, b) == 0; }

std::optional<double> readReal(std::string_view text) {
  std::string_view number = numberText(text);
  // Keeps out the exponents, "inf" and "nan" that from_chars would accept, and ensures that
  // front() below has a character to read.
  if (!isPlainNumber(number)) return std::nullopt;
  // from_chars takes a leading minus but no plus.
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (failure == std::errc::result_out_of_range) {
    // Out of range is either too large (a whole part beyond the REAL range) or too small to tell
    // from 0 (no whole part but zeros).
    std::string_view whole = number.substr(0, number.find('.'));
    if (whole.find_first_not_of("-0") != std::string_view::npos) return std::nullopt;
    return 0.0;
  }
  if (failure != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string_view numberText(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

bool isEmptyNumber(std::string_view text) { return numberText(text).empty(); }

std::optional<double> readAmount(std::string_view text) {
  std::optional<double> value = readReal(text);
  if (!value || !(std::fabs(*value) < amountLimit)) return std::nullopt;
  bool zeroText = text.find_first_of("123456789") == std::string_view::npos;
  // "0.000000004" is 0.4 steps and rounds to 0, so it is refused; "0.000000006" rounds to 1 and
  // "0.00" has no other digit, so both pass.
  if (std::round(*value / amountResolution) == 0 && !zeroText) return std::nullopt;
  return value;
}

std::optional<std::int32_t> readLong(std::string_view text) {
  std::optional<double> value = readReal(text);
  // A double holds both 32-bit limits exactly, so these tests are exact and the cast below stays
  // in range.
  if (!value || *value != std::trunc(*value) || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

double textToReal(std::string_view text) { return readReal(text).value_or(0); }

std::int32_t textToLong(std::string_view text) {
  double value = std::trunc(textToReal(text));
  // Clamped before the cast, since converting an out-of-range double is undefined: "3000000000"
  // gives 2147483647.
  if (value >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string toText(std::int64_t value) { return std::to_string(value); }

std::string toText(double value) {
  if (!std::isfinite(value)) return "0";
  // Fixed form can need over 300 characters, for very large and very small values alike.
  char buffer[400];
  // Round to 15 significant digits first, then print the shortest fixed form of that value.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  double rounded = std::strtod(buffer, nullptr);
  // Also catches negative zero, which would otherwise print as "-0".
  if (rounded == 0) return "0";
  auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

}  // namespace rt
