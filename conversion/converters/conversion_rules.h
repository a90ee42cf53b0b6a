// The rules a conversion applies to the new record after the mapping rule (rt::mapRecord) has
// filled it by field names, in the order the row lists them.
//
//   number(&PWProcedRecord::SYSID)              L:NEXTID raised by one, then stored; a row with a
//                                               number rule sets L:NEXTID to 0 before its first record
//   set(&PBstrRecord::ACTIVE, 1)                a constant (number or text)
//   from(&GLtrnRecord::ORIGIN, &GLtrn_1Record::FROM)   a renamed field: the old field's value
//   blank(&PBoomRecord::DESC)                   cleared again: the namesake is not taken
//   flagNonZero(&KEdnxRecord::PAID_FLAG, &KEdnx_3Record::PAID_DATE)   1 when the old field is not 0
//   blankNul(&PBepmRecord::PH_A)                blanked when its first byte is the character code 0
//   today(&PWUserIDRecord::PWDATE, -1)          today's date plus `days`
//   fits(&PBiiiRecord::IIM_SYSID, &PBiii_1Record::IIM_SYSID)   the old field's value, which the
//                                               new field must hold unchanged: a value it cannot
//                                               hold refuses the record, logged as a failed add
//                                               with the error "value out of range"
//
// A rule's first field lies in the current layout, a second field in the old set; values are
// stored as an assignment stores them (texts cut or padded, numbers converted to the field's type).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "conversion/converters/conversion_field.h"
#include "runtime/base/value.h"

namespace conv {

struct Rule {
  enum class Kind : std::uint8_t { Number, Set, From, Blank, FlagNonZero, BlankNul, Today, Fits };
  Kind kind;
  Field field;                    // in the current layout
  std::optional<Field> old = {};  // in the old set (From, FlagNonZero, Fits)
  rt::Value value = {};           // Set
  std::int32_t days = 0;          // Today
};

Rule number(Field field);
Rule set(Field field, std::int64_t number);
Rule set(Field field, std::string_view text);
Rule from(Field field, Field old);
Rule blank(Field field);
Rule flagNonZero(Field field, Field old);
Rule blankNul(Field field);
Rule today(Field field, std::int32_t days);
Rule fits(Field field, Field old);

// Applies the rule to the new record `current`, whose old record is `old`; false when the record
// cannot be converted (a value out of range).
bool applyRule(const Rule& rule, std::byte* current, std::byte* old);

}  // namespace conv
