// A value as expressions see it: a number (exact decimal) or a text.
//
// Texts and numbers convert as the run-time converts them: a text that is not a number reads
// as 0, a number reads as its plain decimal text.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/base/decimal.h"

namespace rt {

class Value {
 public:
  Value() = default;
  static Value number(Decimal n);
  static Value text(std::string_view t);

  bool isText() const { return is_text_; }
  Decimal asNumber() const;
  std::string asText() const;
  // True for a number other than 0 and for a text that is not all blanks.
  bool truth() const;

  // Two numbers compare as numbers, two texts as texts (trailing blanks ignored, case counts).
  // A number and a text compare as numbers when the text is a number, else as texts.
  friend std::strong_ordering compare(const Value& a, const Value& b);

 private:
  bool is_text_ = false;
  Decimal number_;
  std::string text_;
};

// The types of variables a Value reads from and stores into: integers, REALs, Decimal and
// texts (std::string and the fixed strings).
template <class T>
concept ValueVariable = std::integral<T> || std::floating_point<T> || std::same_as<T, Decimal> ||
    (std::convertible_to<const T&, std::string_view>&& std::is_assignable_v<T&, std::string>);

// The value of such a variable.
template <ValueVariable T>
Value valueOf(const T& variable) {
  if constexpr (std::integral<T>) {
    return Value::number(Decimal(static_cast<std::int64_t>(variable)));
  } else if constexpr (std::floating_point<T>) {
    return Value::number(Decimal::fromReal(static_cast<double>(variable)));
  } else if constexpr (std::same_as<T, Decimal>) {
    return Value::number(variable);
  } else {
    return Value::text(std::string_view(variable));
  }
}

// Stores `value` into a variable of such a type, converted as an assignment converts it.
template <ValueVariable T>
void assignValue(T& variable, const Value& value) {
  if constexpr (std::integral<T>) {
    variable = static_cast<T>(value.asNumber().toLong());
  } else if constexpr (std::floating_point<T>) {
    variable = static_cast<T>(value.asNumber().toReal());
  } else if constexpr (std::same_as<T, Decimal>) {
    variable = value.asNumber();
  } else {
    variable = value.asText();
  }
}

}  // namespace rt
