// Records of any layout filled with values told apart by field, element and record, as an old
// set's file could hold them: every number within its type and digits, every text within its
// length and starting with a letter of its own per record ("A...", "B...", ...), so that unique
// keys hold. Groups take the values of their fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/base/value.h"
#include "runtime/data/field_ref.h"
#include "runtime/data/layout.h"

namespace convtest {

inline rt::Value generatedValue(const rt::FieldInfo& field, std::size_t index, std::uint32_t element, int record) {
  const auto n = static_cast<std::int64_t>(index * 10 + element * 3 + record + 1);
  switch (field.kind) {
    case rt::FieldKind::Byte: return rt::Value::number(rt::Decimal(n % 250 + 1));
    case rt::FieldKind::SReal:
    case rt::FieldKind::Real: return rt::Value::number(rt::Decimal::fromText(std::to_string(n) + ".5"));
    case rt::FieldKind::Decimal:
    case rt::FieldKind::PDecimal: {
      std::int64_t limit = 1;
      for (int d = 0; d < std::min(field.digits - field.places, 4); ++d) limit *= 10;
      std::string places = field.places >= 2 ? ".25" : field.places == 1 ? ".5" : "";
      return rt::Value::number(rt::Decimal::fromText(std::to_string(n % limit) + places));
    }
    case rt::FieldKind::String:
    case rt::FieldKind::CString:
    case rt::FieldKind::PString:
      return rt::Value::text(std::string(1, static_cast<char>('A' + record)) + std::string(field.name) +
                             std::to_string(element));
    default: return rt::Value::number(rt::Decimal(n));
  }
}

inline std::vector<std::byte> generatedRecord(const rt::Layout& layout, int record) {
  std::vector<std::byte> bytes(layout.size);
  layout.clear(bytes.data());
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const rt::FieldInfo& field = layout.fields[i];
    if (field.isGroup()) continue;
    for (std::uint32_t e = 0; e < field.count; ++e) {
      rt::FieldRef(field, bytes.data(), e).set(generatedValue(field, i, e, record));
    }
  }
  return bytes;
}

// A memo filling all its `size` characters, different for every record.
inline std::string generatedMemo(std::uint32_t size, int record) {
  std::string memo;
  while (memo.size() < size) memo += "Memo " + std::to_string(record) + " line " + std::to_string(memo.size()) + "; ";
  memo.resize(size);
  memo.back() = '.';
  return memo;
}

}  // namespace convtest
