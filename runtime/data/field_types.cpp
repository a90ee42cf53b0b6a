#include "runtime/data/field_types.h"

namespace rt::bcd {

namespace {

constexpr unsigned char negativeSign = 0xD;

// Nibble i of the packed bytes, counted from the first (high) nibble of the first byte.
unsigned nibble(const unsigned char* bytes, std::size_t i) {
  return i % 2 == 0 ? bytes[i / 2] >> 4 : bytes[i / 2] & 0x0F;
}

void setNibble(unsigned char* bytes, std::size_t i, unsigned value) {
  unsigned char& b = bytes[i / 2];
  b = i % 2 == 0 ? static_cast<unsigned char>((b & 0x0F) | (value << 4))
                 : static_cast<unsigned char>((b & 0xF0) | value);
}

}  // namespace

std::int64_t read(const unsigned char* bytes, std::size_t size, bool signLast) {
  std::size_t nibbles = size * 2;
  std::size_t signAt = signLast ? nibbles - 1 : 0;
  std::int64_t units = 0;
  for (std::size_t i = 0; i < nibbles; ++i) {
    if (i == signAt) continue;
    unsigned digit = nibble(bytes, i);
    units = units * 10 + (digit < 10 ? digit : 0);
  }
  return nibble(bytes, signAt) == negativeSign ? -units : units;
}

void write(unsigned char* bytes, std::size_t size, bool signLast, std::int64_t units) {
  std::size_t nibbles = size * 2;
  std::size_t signAt = signLast ? nibbles - 1 : 0;
  bool negative = units < 0;
  // Digits from the last nibble backwards; the magnitude is taken digit by digit so that the
  // most negative value does not overflow.
  for (std::size_t n = nibbles; n-- > 0;) {
    if (n == signAt) continue;
    int digit = static_cast<int>(units % 10);
    setNibble(bytes, n, static_cast<unsigned>(digit < 0 ? -digit : digit));
    units /= 10;
  }
  setNibble(bytes, signAt, negative ? negativeSign : 0);
}

}  // namespace rt::bcd
