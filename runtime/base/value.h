// A value as expressions see it: a number (exact decimal) or a text.
//
// Texts and numbers convert as the run-time converts them: a text that is not a number reads
// as 0, a number reads as its plain decimal text.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "runtime/base/decimal.h"

namespace rt {

class Value {
 public:
  Value() = default;
  static Value number(Decimal n);
  static Value text(std::string_view t);

  bool is_text() const { return is_text_; }
  Decimal as_number() const;
  std::string as_text() const;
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

}  // namespace rt
