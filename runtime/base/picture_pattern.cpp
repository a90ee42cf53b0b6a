// Pattern pictures: numbers laid into a pattern (@P...P) and keyed texts (@K...K).
#include "runtime/base/picture_form.h"
#include "runtime/base/text.h"

namespace rt {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void check_width(std::string_view pattern) {
  if (pattern.size() > static_cast<std::size_t>(kMaxPictureWidth)) bad_picture("pattern too long");
}

// "#" a digit, "<" a digit shown as a blank while only zeros stand before it.
class NumberPatternForm final : public PictureForm {
 public:
  explicit NumberPatternForm(std::string_view pattern) : pattern_(pattern) {
    check_width(pattern);
    for (char c : pattern_) slots_ += (c == '#' || c == '<');
  }

  // The whole part of the value's magnitude, its last digits in the slots; digits that do not
  // fit make the whole width "#".
  std::string format(const Value& value) const override {
    std::optional<Decimal> number = number_of(value);
    if (!number) return std::string(pattern_.size(), '#');
    std::string digits = (number->units() < 0 ? -*number : *number).rounded(0).to_text();
    if (digits == "0") digits.clear();
    if (digits.size() > slots_) return std::string(pattern_.size(), '#');
    digits.insert(0, slots_ - digits.size(), '0');
    std::string out;
    std::size_t next = 0;
    bool significant = false;
    for (char c : pattern_) {
      if (c != '#' && c != '<') {
        out += c;
        continue;
      }
      char d = digits[next++];
      significant = significant || d != '0' || c == '#';
      out += significant ? d : ' ';
    }
    return out;
  }

  // The digits in the slots, read as a whole number; a blank slot counts as 0.
  std::optional<Value> deformat(std::string_view text) const override {
    std::string digits;
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
      char c = i < text.size() ? text[i] : ' ';
      if (pattern_[i] != '#' && pattern_[i] != '<') continue;
      if (c == ' ') c = '0';
      if (!is_digit(c)) return std::nullopt;
      digits += c;
    }
    if (text.size() > pattern_.size() && !clip(text.substr(pattern_.size())).empty()) return std::nullopt;
    std::optional<Decimal> number = number_of(Value::text(digits.empty() ? "0" : digits));
    if (!number) return std::nullopt;
    return Value::number(*number);
  }

 private:
  std::string pattern_;
  std::size_t slots_ = 0;
};

// "#" or "<" a digit, "@" a letter, "?" any character; the value's characters fill the slots in
// order.
class KeyInForm final : public PictureForm {
 public:
  explicit KeyInForm(std::string_view pattern) : pattern_(pattern) { check_width(pattern); }

  std::string format(const Value& value) const override {
    std::string text = value.as_text();
    std::string out;
    std::size_t next = 0;
    for (char c : pattern_) {
      if (is_slot(c)) {
        out += next < text.size() ? text[next] : ' ';
        ++next;
      } else {
        out += c;
      }
    }
    return out;
  }

  // The characters in the slots; each must suit its slot (a blank suits any).
  std::optional<Value> deformat(std::string_view text) const override {
    std::string value;
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
      if (!is_slot(pattern_[i])) continue;
      char c = i < text.size() ? text[i] : ' ';
      if (c != ' ' && !suits(pattern_[i], c)) return std::nullopt;
      value += c;
    }
    if (text.size() > pattern_.size() && !clip(text.substr(pattern_.size())).empty()) return std::nullopt;
    return Value::text(clip(value));
  }

 private:
  static bool is_slot(char c) { return c == '#' || c == '<' || c == '@' || c == '?'; }
  static bool suits(char slot, char c) {
    if (slot == '#' || slot == '<') return is_digit(c);
    if (slot == '@') return is_letter(c);
    return true;
  }

  std::string pattern_;
};

}  // namespace

std::shared_ptr<const PictureForm> make_number_pattern_form(std::string_view pattern) {
  return std::make_shared<NumberPatternForm>(pattern);
}

std::shared_ptr<const PictureForm> make_keyin_form(std::string_view pattern) {
  return std::make_shared<KeyInForm>(pattern);
}

}  // namespace rt
