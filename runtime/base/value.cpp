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

Decimal Value::as_number() const { return is_text_ ? Decimal::from_text(text_) : number_; }

std::string Value::as_text() const { return is_text_ ? text_ : number_.to_text(); }

bool Value::truth() const { return is_text_ ? !clip(text_).empty() : !number_.is_zero(); }

std::strong_ordering compare(const Value& a, const Value& b) {
  if (!a.is_text_ && !b.is_text_) return a.number_ <=> b.number_;
  if (a.is_text_ && b.is_text_) return compare_text(a.text_, b.text_);
  const Value& text = a.is_text_ ? a : b;
  if (Decimal::parse(text.text_)) return a.as_number() <=> b.as_number();
  return compare_text(a.as_text(), b.as_text());
}

}  // namespace rt
