// Record field types that are not texts: numbers, packed decimals, arrays and groups.
//
// Every type here is exactly the byte size its declaration states, has alignment 1 and is
// trivially copyable, so a record made of them (and of the fixed texts of runtime/base) is the
// packed byte image of its layout, with no gaps. Numbers are held little-endian, as the stored
// records of the original platform were.
//
//   Byte, Short, UShort, Long, ULong   BYTE, SHORT, USHORT, LONG, ULONG
//   SReal, Real                         SREAL (4 bytes), REAL (8 bytes)
//   DateField, TimeField                DATE and TIME: a day number and a time number (4 bytes)
//   DecimalField<d,p>                   DECIMAL(d,p): packed BCD in (d+1)/2 bytes, sign first
//   PDecimalField<d,p>                  PDECIMAL(d,p): packed BCD in (d+1)/2 bytes, sign last
//   Array<T,k>                          a field repeated k times (index 0 is the first element)
//   GroupRef                            a GROUP's bytes read and assigned as one text
//
// A number field converts to and from its value type, so system code writes `RFT.SysID = 5;`
// and `if (GLT.AMT > 0)`.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/base/decimal.h"
#include "runtime/base/text.h"

namespace rt {

enum class FieldKind : std::uint8_t {
  Byte,
  Short,
  UShort,
  Long,
  ULong,
  SReal,
  Real,
  Date,
  Time,
  Decimal,
  PDecimal,
  String,
  CString,
  PString,
  Group
};

// The kinds stored as binary floating point.
constexpr bool isReal(FieldKind kind) { return kind == FieldKind::SReal || kind == FieldKind::Real; }
// The kinds that hold a text: STRING, CSTRING and PSTRING.
constexpr bool isText(FieldKind kind) {
  return kind == FieldKind::String || kind == FieldKind::CString || kind == FieldKind::PString;
}

template <class T, FieldKind K>
class Number {
 public:
  using value_type = T;
  static constexpr FieldKind kind = K;

  Number() = default;
  Number(T value) { store(value); }  // NOLINT(google-explicit-constructor)
  Number& operator=(T value) {
    store(value);
    return *this;
  }

  operator T() const {  // NOLINT(google-explicit-constructor)
    T value;
    std::memcpy(&value, bytes_, sizeof value);
    return value;
  }

  Number& operator+=(T v) { return *this = static_cast<T>(T(*this) + v); }
  Number& operator-=(T v) { return *this = static_cast<T>(T(*this) - v); }
  Number& operator++() { return *this += 1; }
  Number& operator--() { return *this -= 1; }
  T operator++(int) {
    T old = *this;
    ++*this;
    return old;
  }
  T operator--(int) {
    T old = *this;
    --*this;
    return old;
  }

 private:
  void store(T value) { std::memcpy(bytes_, &value, sizeof value); }
  unsigned char bytes_[sizeof(T)];
};

using Byte = Number<std::uint8_t, FieldKind::Byte>;
using Short = Number<std::int16_t, FieldKind::Short>;
using UShort = Number<std::uint16_t, FieldKind::UShort>;
using Long = Number<std::int32_t, FieldKind::Long>;
using ULong = Number<std::uint32_t, FieldKind::ULong>;
using SReal = Number<float, FieldKind::SReal>;
using Real = Number<double, FieldKind::Real>;
using DateField = Number<std::int32_t, FieldKind::Date>;
using TimeField = Number<std::int32_t, FieldKind::Time>;

// Packed BCD of a DECIMAL or PDECIMAL field: `bytes` bytes hold 2*bytes-1 digits and one sign
// nibble (0 positive, 0xD negative), first for DECIMAL and last for PDECIMAL.
namespace bcd {
std::int64_t read(const unsigned char* bytes, std::size_t size, bool signLast);
void write(unsigned char* bytes, std::size_t size, bool signLast, std::int64_t units);
}  // namespace bcd

template <int D, int P, FieldKind K>
class PackedDecimal {
  static_assert(D >= 1 && D <= 18 && P >= 0 && P <= D, "DECIMAL(d,p) needs 1 <= d <= 18, 0 <= p <= d");

 public:
  static constexpr FieldKind kind = K;
  static constexpr int digits = D;
  static constexpr int places = P;
  static constexpr std::size_t size = (D + 1) / 2;

  PackedDecimal() = default;
  PackedDecimal(const Decimal& value) { *this = value; }  // NOLINT(google-explicit-constructor)
  // The value rounded to P places; DecimalError when its whole part needs more than D-P digits.
  PackedDecimal& operator=(const Decimal& value) {
    setUnits(static_cast<std::int64_t>(value.fitted(D, P).unitsAt(P)));
    return *this;
  }
  template <std::integral I>
  PackedDecimal& operator=(I value) {
    return *this = Decimal(static_cast<std::int64_t>(value));
  }
  PackedDecimal& operator=(double value) { return *this = Decimal::fromReal(value); }

  operator Decimal() const { return Decimal::fromUnits(units(), P); }  // NOLINT
  // The scaled integer: the value times 10^P.
  std::int64_t units() const { return bcd::read(bytes_, size, K == FieldKind::PDecimal); }
  void setUnits(std::int64_t units) { bcd::write(bytes_, size, K == FieldKind::PDecimal, units); }

 private:
  unsigned char bytes_[size];
};

template <int D, int P>
using DecimalField = PackedDecimal<D, P, FieldKind::Decimal>;
template <int D, int P>
using PDecimalField = PackedDecimal<D, P, FieldKind::PDecimal>;

template <class T, std::size_t K>
class Array {
  static_assert(K > 0, "an array has at least one element");

 public:
  using element_type = T;
  static constexpr std::size_t count = K;

  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_; }
  T* end() { return items_ + K; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + K; }

 private:
  T items_[K];
};

// The bytes of a GROUP as one text: reading gives all of them, assigning cuts or pads with
// blanks as a STRING of the group's length does.
class GroupRef {
 public:
  GroupRef(char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  std::string_view view() const { return {bytes_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  std::string str() const { return std::string(clip(view())); }
  GroupRef& operator=(std::string_view text) {
    std::size_t n = text.size() < size_ ? text.size() : size_;
    std::memmove(bytes_, text.data(), n);
    std::memset(bytes_ + n, ' ', size_ - n);
    return *this;
  }
  GroupRef& operator=(const GroupRef& other) { return *this = other.view(); }

 private:
  char* bytes_;
  std::size_t size_;
};

}  // namespace rt
