/*
 * Converts between the raw bytes of a record field and a Value, choosing the way by the field's
 * kind. get() and set() handle plain numbers through loadAt and saveAt and packed decimals through
 * bcd, and leave texts and groups to textAt and setText. assign() avoids making a Value when
 * bytes, a text or a real can be passed on directly, and otherwise runs get() and then set().
 */
#include "runtime/data/field_ref.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/base/text.h"
#include "runtime/data/byte_access.h"

namespace rt {

namespace {

// The view never reaches past the field: a CSTRING without a zero ends at size - 1, and a
// PSTRING's length byte is capped. With size 11 and a length byte of 200 the text has 10
// characters.
std::string_view textAt(const FieldInfo& field, const std::byte* at) {
  const char* chars = reinterpret_cast<const char*>(at);
  switch (field.kind) {
    case FieldKind::CString: return {chars, strnlen(chars, field.size - 1)};
    case FieldKind::PString:
      return {chars + 1, std::min<std::size_t>(static_cast<unsigned char>(chars[0]), field.size - 1)};
    default: return {chars, field.size};  // String, Group
  }
}

// A GROUP's value is a text too: its bytes.
bool holdsText(FieldKind kind) { return isText(kind) || kind == FieldKind::Group; }

void setText(const FieldInfo& field, std::byte* at, std::string_view text) {
  char* chars = reinterpret_cast<char*>(at);
  // A CSTRING needs one byte for its closing zero and a PSTRING one for its length, so a field of
  // size 5 takes at most 4 bytes of text.
  std::size_t room = field.kind == FieldKind::String || field.kind == FieldKind::Group ? field.size : field.size - 1;
  // A GROUP's bytes are its fields' images, cut as bytes; a text is cut on a whole character.
  std::size_t n = field.kind == FieldKind::Group ? std::min(text.size(), room) : wholeCharacters(text, room);
  if (field.kind == FieldKind::PString) {
    chars[0] = static_cast<char>(n);
    std::memmove(chars + 1, text.data(), n);
    std::memset(chars + 1 + n, 0, field.size - 1 - n);
  } else {
    // assign() can pass a view into the same record, so the source may overlap the field.
    std::memmove(chars, text.data(), n);
    std::memset(chars + n, field.kind == FieldKind::CString ? 0 : ' ', field.size - n);
  }
}

}  // namespace

Value FieldRef::get() const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(at_);
  switch (field_->kind) {
    case FieldKind::Byte: return Value::number(Decimal(loadAt<std::uint8_t>(at_)));
    case FieldKind::Short: return Value::number(Decimal(loadAt<std::int16_t>(at_)));
    case FieldKind::UShort: return Value::number(Decimal(loadAt<std::uint16_t>(at_)));
    // Widened to 64 bits first, so that values above 2147483647 stay positive.
    case FieldKind::ULong: return Value::number(Decimal(static_cast<std::int64_t>(loadAt<std::uint32_t>(at_))));
    case FieldKind::Long:
    case FieldKind::Date:
    case FieldKind::Time: return Value::number(Decimal(loadAt<std::int32_t>(at_)));
    case FieldKind::SReal: return Value::number(Decimal::fromReal(loadAt<float>(at_)));
    case FieldKind::Real: return Value::number(Decimal::fromReal(loadAt<double>(at_)));
    case FieldKind::Decimal:
    // The digits are a scaled integer: 12345 with 2 places is 123.45.
    case FieldKind::PDecimal:
      return Value::number(
          Decimal::fromUnits(bcd::read(bytes, field_->size, field_->kind == FieldKind::PDecimal), field_->places));
    default: return Value::text(textAt(*field_, at_));
  }
}

// The view points into the record itself, so it shows later changes there and must not outlive it.
// The kind is not checked here.
std::string_view FieldRef::text() const { return textAt(*field_, at_); }

void FieldRef::set(const Value& value) {
  auto* bytes = reinterpret_cast<unsigned char*>(at_);
  switch (field_->kind) {
    // Only the low 8 bits are kept: 300 is stored as 44.
    case FieldKind::Byte: saveAt(at_, static_cast<std::uint8_t>(value.asNumber().toLong())); break;
    case FieldKind::Short: saveAt(at_, static_cast<std::int16_t>(value.asNumber().toLong())); break;
    case FieldKind::UShort: saveAt(at_, static_cast<std::uint16_t>(value.asNumber().toLong())); break;
    case FieldKind::ULong:
      saveAt(at_, static_cast<std::uint32_t>(static_cast<std::int64_t>(value.asNumber().rounded(0).units())));
      break;
    case FieldKind::Long:
    case FieldKind::Date:
    case FieldKind::Time: saveAt(at_, value.asNumber().toLong()); break;
    case FieldKind::SReal: saveAt(at_, static_cast<float>(value.asNumber().toReal())); break;
    case FieldKind::Real: saveAt(at_, value.asNumber().toReal()); break;
    case FieldKind::Decimal:
    case FieldKind::PDecimal: {
      // This throws before bcd::write() touches the field, so a number that does not fit leaves
      // the old value in place.
      Decimal fitted = value.asNumber().fitted(field_->digits, field_->places);
      bcd::write(bytes, field_->size, field_->kind == FieldKind::PDecimal,
                 static_cast<std::int64_t>(fitted.unitsAt(field_->places)));
      break;
    }
    default: setText(*field_, at_, value.asText()); break;
  }
}

void FieldRef::assign(const FieldRef& from) {
  const FieldInfo& source = from.field();
  if (source.kind == field_->kind && source.size == field_->size && source.places == field_->places) {
    std::memmove(at_, from.at_, field_->size);
  } else if (holdsText(source.kind) && holdsText(field_->kind)) {
    setText(*field_, at_, textAt(source, from.at_));
  } else if (isReal(source.kind) && isReal(field_->kind)) {
    // Widening a float to double is exact, so only storing into an SREAL can lose precision.
    double value = source.kind == FieldKind::SReal ? loadAt<float>(from.at_) : loadAt<double>(from.at_);
    if (field_->kind == FieldKind::SReal) {
      saveAt(at_, static_cast<float>(value));
    } else {
      saveAt(at_, value);
    }
  } else {
    set(from.get());
  }
}

}  // namespace rt
