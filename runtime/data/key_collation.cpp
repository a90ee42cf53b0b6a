/*
 * Orders two texts by walking both at once and stopping at the first pair of characters that
 * differ after folding. compareFolded settles ASCII pairs byte by byte and hands any other pair to
 * folded, which decodes through nextCodePoint and folds case with ICU. folded and nextCodePoint
 * move the caller's index past what they read, so the two indexes may drift apart.
 */
#include "runtime/data/key_collation.h"

#include <unicode/uchar.h>

#include <cstdint>

namespace rt {

namespace {

// Where invalid bytes go: lone low surrogates, which no valid UTF-8 decodes to.
constexpr std::uint32_t invalidByteBase = 0xDC00;

// The code point at `at` (advancing it), with a byte of no valid sequence standing for itself.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  int length = first >= 0xC2 && first <= 0xDF   ? 2
               : first >= 0xE0 && first <= 0xEF ? 3
               : first >= 0xF0 && first <= 0xF4 ? 4
                                                : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return invalidByteBase + byte(at++);
  // The mask drops the length bits: for C3 89 it is 0x1F, leaving 3, and the loop makes (3 << 6) |
  // 9 = 0xC9.
  std::uint32_t value = first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return invalidByteBase + byte(at++);
    value = (value << 6) | (next & 0x3F);
  }
  bool shortest = length == 2 || (length == 3 && value >= 0x800) || (length == 4 && value >= 0x10000);
  // A rejected sequence uses up only its first byte: E0 80 80 decodes to 0, below 0x800, and so
  // becomes three characters, 0xDCE0, 0xDC80 and 0xDC80.
  if (!shortest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return invalidByteBase + byte(at++);
  at += static_cast<std::size_t>(length);
  return value;
}

unsigned char asciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

std::uint32_t folded(std::string_view text, std::size_t& at) {
  auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) {
    ++at;
    return asciiLower(first);
  }
  std::uint32_t point = nextCodePoint(text, at);
  if (point >= invalidByteBase && point < invalidByteBase + 0x100) return point;
  return static_cast<std::uint32_t>(u_foldCase(static_cast<UChar32>(point), U_FOLD_CASE_DEFAULT));
}

}  // namespace

int compareFolded(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if ((x | y) < 0x80) {  // two ASCII characters, the common case, compared in place
      if (x != y && asciiLower(x) != asciiLower(y)) return asciiLower(x) < asciiLower(y) ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    // One side may still be ASCII: K and the Kelvin sign U+212A both fold to k, moving i by one
    // and j by three.
    std::uint32_t foldedX = folded(a, i), foldedY = folded(b, j);
    if (foldedX != foldedY) return foldedX < foldedY ? -1 : 1;
  }
  if (i < a.size()) return 1;
  return j < b.size() ? -1 : 0;
}

}  // namespace rt
