// Pattern pictures: numbers laid into a pattern (@P...P) and keyed texts (@K...K).
#include "runtime/base/picture_form.h"
#include "runtime/base/text.h"

namespace rt {

namespace {

void checkWidth(std::string_view pattern) {
  if (pattern.size() > static_cast<std::size_t>(kMaxPictureWidth)) badPicture("pattern too long");
}

// "#" a digit, "<" a digit shown as a blank while only zeros stand before it.
class NumberPatternForm final : public PictureForm {
 public:
  explicit NumberPatternForm(std::string_view pattern) : pattern_(pattern) {
    checkWidth(pattern);
    for (char c : pattern_) slots_ += (c == '#' || c == '<');
  }

  // The whole part of the value's magnitude, its last digits in the slots; digits that do not
  // fit make the whole width "#".
  std::string format(const Value& value) const override {
    std::optional<Decimal> number = numberOf(value);
    if (!number) return std::string(pattern_.size(), '#');
    std::string digits = (number->units() < 0 ? -*number : *number).rounded(0).toText();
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
      if (!isDigit(c)) return std::nullopt;
      digits += c;
    }
    if (text.size() > pattern_.size() && !clip(text.substr(pattern_.size())).empty()) return std::nullopt;
    std::optional<Decimal> number = numberOf(Value::text(digits.empty() ? "0" : digits));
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
  explicit KeyInForm(std::string_view pattern) : pattern_(pattern) { checkWidth(pattern); }

  std::string format(const Value& value) const override {
    std::string text = value.asText();
    std::string out;
    std::size_t next = 0;
    for (char c : pattern_) {
      if (isSlot(c)) {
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
      if (!isSlot(pattern_[i])) continue;
      char c = i < text.size() ? text[i] : ' ';
      if (c != ' ' && !suits(pattern_[i], c)) return std::nullopt;
      value += c;
    }
    if (text.size() > pattern_.size() && !clip(text.substr(pattern_.size())).empty()) return std::nullopt;
    return Value::text(clip(value));
  }

 private:
  static bool isSlot(char c) { return c == '#' || c == '<' || c == '@' || c == '?'; }
  static bool suits(char slot, char c) {
    if (slot == '#' || slot == '<') return isDigit(c);
    if (slot == '@') return isLetter(c);
    return true;
  }

  std::string pattern_;
};

}  // namespace

std::shared_ptr<const PictureForm> makeNumberPatternForm(std::string_view pattern) {
  return std::make_shared<NumberPatternForm>(pattern);
}

std::shared_ptr<const PictureForm> makeKeyinForm(std::string_view pattern) {
  return std::make_shared<KeyInForm>(pattern);
}

}  // namespace rt
