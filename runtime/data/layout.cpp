/*
 * Works on raw record bytes through a layout's field table: looks fields up by name, sets them to
 * their empty or highest values, and writes the record's shape as text. Each walk goes through the
 * fields in order and finds a field's bytes at its offset from the record's start, so the caller
 * must pass a buffer of the layout's full size. A GROUP shares its bytes with the fields listed
 * after it, so its own entry writes nothing.
 */
#include "runtime/data/layout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/base/text.h"

namespace rt {

namespace {

// The name without a leading prefix ("RFT:SysID" and "SysID" both name SysID).
std::string_view withoutPrefix(std::string_view name) {
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// These codes make up signature(): changing one, or giving two kinds the same one, changes which
// layouts count as equal.
const char* kindCode(FieldKind kind) {
  switch (kind) {
    case FieldKind::Byte: return "B";
    case FieldKind::Short: return "SH";
    case FieldKind::UShort: return "US";
    case FieldKind::Long: return "L";
    case FieldKind::ULong: return "UL";
    case FieldKind::SReal: return "SR";
    case FieldKind::Real: return "R";
    case FieldKind::Date: return "D";
    case FieldKind::Time: return "T";
    case FieldKind::Decimal: return "DEC";
    case FieldKind::PDecimal: return "PDEC";
    case FieldKind::String: return "S";
    case FieldKind::CString: return "CS";
    case FieldKind::PString: return "PS";
    case FieldKind::Group: return "G";
  }
  return "?";
}

template <class T>
void storeNumber(std::byte* at, T value) {
  // Copied rather than assigned through a pointer, as packed fields may lie at unaligned offsets.
  std::memcpy(at, &value, sizeof value);
}

// The highest text that fits `size` bytes: U+10FFFF, the last code point, as often as it fits,
// then bytes 0xFF, which sort below it but above every other character of the storage's order.
void fillHighestText(std::byte* at, std::size_t size) {
  static constexpr unsigned char lastCodePoint[] = {0xF4, 0x8F, 0xBF, 0xBF};
  std::memset(at, 0xFF, size);
  // With size 10, two whole code points fill bytes 0 to 7 and the last two bytes stay 0xFF; below
  // size 4 all stay 0xFF.
  for (std::size_t i = 0; i + sizeof lastCodePoint <= size; i += sizeof lastCodePoint) {
    std::memcpy(at + i, lastCodePoint, sizeof lastCodePoint);
  }
}

void fillHighestValue(const FieldInfo& field, std::byte* at) {
  switch (field.kind) {
    case FieldKind::Byte: storeNumber<std::uint8_t>(at, UINT8_MAX); break;
    case FieldKind::Short: storeNumber<std::int16_t>(at, INT16_MAX); break;
    case FieldKind::UShort: storeNumber<std::uint16_t>(at, UINT16_MAX); break;
    case FieldKind::Long:
    case FieldKind::Date:
    case FieldKind::Time: storeNumber<std::int32_t>(at, INT32_MAX); break;
    case FieldKind::ULong: storeNumber<std::uint32_t>(at, UINT32_MAX); break;
    case FieldKind::SReal: storeNumber(at, std::numeric_limits<float>::max()); break;
    case FieldKind::Real: storeNumber(at, std::numeric_limits<double>::max()); break;
    case FieldKind::Decimal:
    case FieldKind::PDecimal: {
      // Ten to the power of digits, less one: 5 digits give 100000 - 1 = 99999. The power fits 64
      // bits up to 18 digits.
      std::int64_t nines = 1;
      for (int digit = 0; digit < field.digits; ++digit) nines *= 10;
      bcd::write(reinterpret_cast<unsigned char*>(at), field.size, field.kind == FieldKind::PDecimal, nines - 1);
      break;
    }
    case FieldKind::String: fillHighestText(at, field.size); break;
    case FieldKind::CString:
      fillHighestText(at, field.size - 1);
      at[field.size - 1] = std::byte{0};
      break;
    case FieldKind::PString:
      // The first byte holds the text's length, so a field of 21 bytes gets 20 here and 20 bytes
      // of text after it.
      at[0] = static_cast<std::byte>(field.size - 1);
      fillHighestText(at + 1, field.size - 1);
      break;
    case FieldKind::Group: break;
  }
}

}  // namespace

void assignBytes(void* bytes, std::size_t size, std::string_view text) {
  std::size_t n = text.size() < size ? text.size() : size;
  // memmove allows `text` to lie inside the bytes being written, as when a record is assigned from
  // its own view. "AB" over 4 bytes leaves two blanks; a longer text is cut without notice.
  std::memmove(bytes, text.data(), n);
  std::memset(static_cast<char*>(bytes) + n, ' ', size - n);
}

const FieldInfo* Layout::find(std::string_view name) const {
  std::string_view wanted = withoutPrefix(name);
  auto sameLetter = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  for (const FieldInfo& field : fields) {
    // Lengths must match too, as both ends are given. The first match in field order wins, and a
    // GROUP can be found by its name.
    if (std::equal(field.name.begin(), field.name.end(), wanted.begin(), wanted.end(), sameLetter)) return &field;
  }
  return nullptr;
}

void Layout::clear(std::byte* record) const {
  for (const FieldInfo& field : fields) {
    if (field.isGroup()) continue;
    // Zero bytes serve every other kind: a CSTRING then ends at once and a PSTRING has length 0.
    // bytes() spans all elements of an array.
    std::memset(record + field.offset, field.kind == FieldKind::String ? ' ' : 0, field.bytes());
  }
}

void Layout::fillHighest(std::byte* record) const {
  for (const FieldInfo& field : fields) {
    for (std::uint32_t element = 0; element < field.count; ++element) {
      // Elements lie side by side: three of 4 bytes at offset 8 are filled at 8, 12 and 16.
      fillHighestValue(field, record + field.offset + element * field.size);
    }
  }
}

// A DECIMAL of 6 bytes with 11 digits and 2 places gives "DEC6.11.2;", and an array of three
// 4-byte LONGs gives "L4x3;". Groups are left out, so grouping fields does not change the
// signature.
std::string Layout::signature() const {
  std::string text;
  for (const FieldInfo& field : fields) {
    if (field.isGroup()) continue;
    text += kindCode(field.kind);
    text += std::to_string(field.size);
    if (field.kind == FieldKind::Decimal || field.kind == FieldKind::PDecimal) {
      text += "." + std::to_string(field.digits) + "." + std::to_string(field.places);
    }
    if (field.count > 1) text += "x" + std::to_string(field.count);
    text += ';';
  }
  return text;
}

}  // namespace rt
