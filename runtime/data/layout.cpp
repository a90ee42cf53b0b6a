#include "runtime/data/layout.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/base/text.h"

namespace rt {

namespace {

// The name without a leading prefix ("RFT:SysID" and "SysID" both name SysID).
std::string_view withoutPrefix(std::string_view name) {
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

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

}  // namespace

void assignBytes(void* bytes, std::size_t size, std::string_view text) {
  std::size_t n = text.size() < size ? text.size() : size;
  std::memmove(bytes, text.data(), n);
  std::memset(static_cast<char*>(bytes) + n, ' ', size - n);
}

const FieldInfo* Layout::find(std::string_view name) const {
  std::string_view wanted = withoutPrefix(name);
  auto sameLetter = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  for (const FieldInfo& field : fields) {
    if (std::equal(field.name.begin(), field.name.end(), wanted.begin(), wanted.end(), sameLetter)) return &field;
  }
  return nullptr;
}

void Layout::clear(std::byte* record) const {
  for (const FieldInfo& field : fields) {
    if (field.isGroup()) continue;
    std::memset(record + field.offset, field.kind == FieldKind::String ? ' ' : 0, field.bytes());
  }
}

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
