#include "conversion/converters/conversion_rules.h"

#include <utility>

#include "runtime/base/decimal.h"

namespace conv {

Rule number(Field field) { return {.kind = Rule::Kind::Number, .field = field}; }

Rule set(Field field, std::int64_t number) {
  return {.kind = Rule::Kind::Set, .field = field, .value = rt::Value::number(rt::Decimal(number))};
}

Rule set(Field field, std::string_view text) {
  return {.kind = Rule::Kind::Set, .field = field, .value = rt::Value::text(text)};
}

Rule from(Field field, Field old) { return {.kind = Rule::Kind::From, .field = field, .old = old}; }

Rule blank(Field field) { return {.kind = Rule::Kind::Blank, .field = field}; }

Rule flagNonZero(Field field, Field old) { return {.kind = Rule::Kind::FlagNonZero, .field = field, .old = old}; }

Rule blankNul(Field field) { return {.kind = Rule::Kind::BlankNul, .field = field}; }

Rule today(Field field, std::int32_t days) { return {.kind = Rule::Kind::Today, .field = field, .days = days}; }

}  // namespace conv
