/*
 * Builds the rules that conversion rows list and carries them out on one pair of records. Each
 * factory fills only the parts its kind needs, and applyRule reads just those, so a rule built by
 * hand must set `old` for From, FlagNonZero and Fits. Numbering goes through the shared counter
 * L.NEXTID, so records must be converted one after another.
 */
#include "conversion/converters/conversion_rules.h"

#include <compare>
#include <utility>

#include "conversion/conversion_run.h"
#include "runtime/base/date_time.h"
#include "runtime/base/decimal.h"
#include "runtime/data/field_ref.h"

namespace conv {
namespace {

// Whether the new field holds the old field's value unchanged once assigned.
bool holdsOldValue(rt::FieldRef& field, const rt::FieldRef& old) {
  try {
    // Storing may change a value without an error, so success here is not enough; the comparison
    // below catches a value that was altered.
    field.assign(old);
  } catch (const rt::DecimalError&) {
    return false;
  }
  return compare(field.get(), old.get()) == std::strong_ordering::equal;
}

}  // namespace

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

Rule fits(Field field, Field old) { return {.kind = Rule::Kind::Fits, .field = field, .old = old}; }

// Only Fits can answer false, and by then it may already have written to the new field. A
// DecimalError is caught for Fits alone; from another kind it passes to the caller.
bool applyRule(const Rule& rule, std::byte* current, std::byte* old) {
  rt::FieldRef field(rule.field.info(), current);
  switch (rule.kind) {
    case Rule::Kind::Number:
      // Raised before it is stored: a counter at 0 gives the first record 1.
      ++L.NEXTID;
      field.set(rt::Value::number(rt::Decimal(L.NEXTID)));
      break;
    case Rule::Kind::Set: field.set(rule.value); break;
    case Rule::Kind::From: field.assign(rt::FieldRef(rule.old->info(), old)); break;
    case Rule::Kind::Blank:
      field.set(rt::Value::text(""));  // blank, empty or 0, as the field's kind clears
      break;
    case Rule::Kind::FlagNonZero:
      field.set(rt::Value::number(rt::FieldRef(rule.old->info(), old).get().truth() ? 1 : 0));
      break;
    case Rule::Kind::BlankNul:
      // Tests the raw byte in the record, so a text starting with code 0 is cleared even when
      // other characters follow.
      if (*rule.field.in(current) == std::byte{0}) field.set(rt::Value::text(""));
      break;
    case Rule::Kind::Today: field.set(rt::Value::number(rt::Decimal(rt::today() + rule.days))); break;
    case Rule::Kind::Fits: return holdsOldValue(field, rt::FieldRef(rule.old->info(), old));
  }
  return true;
}

}  // namespace conv
