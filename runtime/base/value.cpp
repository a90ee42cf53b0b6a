/*
 * Keeps a number or a text, with is_text_ telling which member counts, and converts to the other
 * kind only when asked.
 */
#include "runtime/base/value.h"

#include "runtime/base/text.h"

namespace rt {

Value Value::number(Decimal n) {
  Value v;
  v.number_ = n;
  return v;
}

Value Value::text(std::string_view t) {
  Value v;
  v.is_text_ = true;
  v.text_ = std::string(t);
  return v;
}

Decimal Value::asNumber() const { return is_text_ ? Decimal::fromText(text_) : number_; }

std::string Value::asText() const { return is_text_ ? text_ : number_.toText(); }

bool Value::truth() const { return is_text_ ? !clip(text_).empty() : !number_.isZero(); }

std::strong_ordering compare(const Value& a, const Value& b) {
  if (!a.is_text_ && !b.is_text_) return a.number_ <=> b.number_;
  if (a.is_text_ && b.is_text_) return compareText(a.text_, b.text_);
  // The text side decides, whichever argument it is; when it does not parse, the number is
  // compared through its printed digits.
  const Value& text = a.is_text_ ? a : b;
  if (Decimal::parse(text.text_)) return a.asNumber() <=> b.asNumber();
  return compareText(a.asText(), b.asText());
}

}  // namespace rt
