// Number pictures (@N) and exponent pictures (@E).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/base/picture_form.h"
#include "runtime/base/text.h"

namespace rt {

namespace {

std::string overflow(int size) { return std::string(static_cast<std::size_t>(size), '#'); }

// Pads `text` on the left with `fill` to `size`; "#" over the whole width when it is too wide.
std::string fit(std::string text, int size, char fill = ' ') {
  // Size 0 means the picture gave no width, so the text is neither padded nor refused.
  if (size == 0) return text;
  if (text.size() > static_cast<std::size_t>(size)) return overflow(size);
  return std::string(static_cast<std::size_t>(size) - text.size(), fill) + text;
}

std::string grouped(std::string digits) {
  // Working from the right keeps the positions still to come valid: "1234567" becomes "1234,567",
  // then "1,234,567". Stopping at 0 keeps "123" free of a leading comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), 1, ',');
  return digits;
}

// An empty prefix counts as no match, so a picture without currency removes nothing.
bool consume(std::string_view& s, std::string_view prefix) {
  if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

bool consumeBack(std::string_view& s, std::string_view suffix) {
  if (suffix.empty() || s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
  s.remove_suffix(suffix.size());
  return true;
}

// Answers false past the end, so the constructors can probe for optional parts without checking
// the length.
bool at(std::string_view desc, std::size_t pos, char c) { return pos < desc.size() && desc[pos] == c; }

// "$" or "~text~" at `pos`, or an empty text.
std::string readCurrency(std::string_view desc, std::size_t& pos) {
  if (at(desc, pos, '$')) {
    ++pos;
    return "$";
  }
  if (!at(desc, pos, '~')) return {};
  std::size_t close = desc.find('~', pos + 1);
  if (close == std::string_view::npos) badPicture("currency text without its closing \"~\"");
  std::string text(desc.substr(pos + 1, close - pos - 1));
  // Leaves `pos` after the closing "~", so "~kr~" is consumed whole and yields "kr".
  pos = close + 1;
  return text;
}

bool readBlankWhenZero(std::string_view desc, std::size_t& pos) {
  if (!at(desc, pos, 'B') && !at(desc, pos, 'b')) return false;
  ++pos;
  return true;
}

int readPlaces(std::string_view desc, std::size_t& pos) {
  if (!at(desc, pos, '.')) return 0;
  ++pos;
  std::optional<int> places = readSize(desc, pos);
  if (!places) badPicture("no digits after the decimal point");
  if (*places > Decimal::max_digits) badPicture("too many decimal places");
  return *places;
}

// The constructor reads the picture strictly from left to right, each part optional. format and
// deformat share the resulting fields, and deformat calls format to test the width.
class NumberForm final : public PictureForm {
 public:
  explicit NumberForm(std::string_view desc) {
    std::size_t pos = 0;
    lead_currency_ = readCurrency(desc, pos);
    if (at(desc, pos, '-') || at(desc, pos, '(')) lead_sign_ = desc[pos++];
    // Must come before the size is read: in "08.2" the 0 is the fill and 8 the size. Zero and
    // blank fill turn grouping off, "*" leaves it on.
    if (at(desc, pos, '0') || at(desc, pos, '_') || at(desc, pos, '*')) {
      char c = desc[pos++];
      fill_ = c == '_' ? ' ' : c;
      grouping_ = c == '*';
    }
    size_ = readSize(desc, pos).value_or(0);
    places_ = readPlaces(desc, pos);
    if (at(desc, pos, '-') || at(desc, pos, ')')) trail_sign_ = desc[pos++];
    // Both sides must hold or fail together, so either parenthesis alone is refused.
    if ((lead_sign_ == '(') != (trail_sign_ == ')')) badPicture("\"(\" and \")\" go together");
    if (lead_sign_ == '-' && trail_sign_ == '-') badPicture("two signs");
    trail_currency_ = readCurrency(desc, pos);
    blank_zero_ = readBlankWhenZero(desc, pos);
    if (pos != desc.size()) badPicture("unexpected \"" + std::string(desc.substr(pos)) + "\"");
  }

  std::string format(const Value& value) const override {
    std::optional<Decimal> read = numberOf(value);
    if (!read) return overflow(size_);
    // Rounding comes before the tests for zero and sign, so -0.004 with two places counts as zero
    // and shows no minus.
    Decimal number = read->rounded(places_);
    if (blank_zero_ && number.isZero()) return std::string(static_cast<std::size_t>(size_), ' ');
    bool negative = number.units() < 0;
    std::string digits = (negative ? -number : number).toText();
    std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point);
    if (grouping_) whole = grouped(whole);

    std::string lead = lead_currency_;
    std::string trail;
    if (lead_sign_ == '(') {
      // A positive number gets blanks where the parentheses would stand, so its digits line up
      // with those of negative ones.
      lead += negative ? "(" : " ";
      trail = negative ? ")" : " ";
    } else if (trail_sign_ == '-') {
      trail = negative ? "-" : " ";
    } else if (negative) {
      lead += "-";  // also without a sign in the picture: a negative value never shows as positive
    }
    trail += trail_currency_;

    // The zeros go between the sign and the digits: -12.34 under "-08.2" uses 6 of 8 characters
    // and becomes "-0012.34".
    if (fill_ == '0' && size_ > 0) {
      std::size_t used = lead.size() + whole.size() + fraction.size() + trail.size();
      if (used < static_cast<std::size_t>(size_)) whole.insert(0, static_cast<std::size_t>(size_) - used, '0');
    }
    return fit(lead + whole + fraction + trail, size_, fill_ == '*' ? '*' : ' ');
  }

  std::optional<Value> deformat(std::string_view text) const override {
    std::string_view s = trim(text);
    // If the text is all asterisks the search finds nothing, and std::min turns that into an empty
    // rest instead of an out-of-range start.
    if (fill_ == '*') s = trim(s.substr(std::min(s.find_first_not_of('*'), s.size())));
    consume(s, lead_currency_);
    consumeBack(s, trail_currency_);
    s = trim(s);
    bool negative = false;
    // Either way of writing a negative is accepted, whichever sign the picture uses; a picture
    // without a sign refuses both below.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
      negative = true;
      s = trim(s.substr(1, s.size() - 2));
    } else if (consume(s, "-") || consumeBack(s, "-")) {
      negative = true;
    }
    std::string plain;
    for (char c : trim(s)) {
      // Commas are dropped wherever they stand, not only at thousands.
      if (c != ',' || !grouping_) plain += c;
    }
    if (negative && !lead_sign_ && !trail_sign_) return std::nullopt;
    if (plain.empty() && !negative) return Value::number(Decimal{}.rounded(places_));
    try {
      std::optional<Decimal> number = Decimal::parse(plain);
      // The sign was already taken off above, so another one, as in "--5", makes the text invalid.
      if (!number || plain.front() == '-' || plain.front() == '+') return std::nullopt;
      Value result = Value::number((negative ? -*number : *number).rounded(places_));
      // Formatting the result again finds values too wide for the picture: "1234" under "n4" would
      // show as "1,234", five characters, and is refused.
      if (size_ > 0 && format(result) == overflow(size_)) return std::nullopt;
      return result;
    } catch (const DecimalError&) {
      return std::nullopt;
    }
  }

 private:
  std::string lead_currency_;
  std::string trail_currency_;
  char lead_sign_ = 0;
  char trail_sign_ = 0;
  char fill_ = ' ';
  bool grouping_ = true;
  // 0 when the picture gives no size; the width is then unlimited.
  int size_ = 0;
  int places_ = 0;
  bool blank_zero_ = false;
};

// Works through double in both directions, so digits beyond a double's precision are not kept.
class ScientificForm final : public PictureForm {
 public:
  explicit ScientificForm(std::string_view desc) {
    std::size_t pos = 0;
    size_ = readSize(desc, pos).value_or(0);
    places_ = readPlaces(desc, pos);
    blank_zero_ = readBlankWhenZero(desc, pos);
    if (pos != desc.size()) badPicture("unexpected \"" + std::string(desc.substr(pos)) + "\"");
  }

  std::string format(const Value& value) const override {
    std::optional<Decimal> read = numberOf(value);
    if (!read) return overflow(size_);
    double number = read->toReal();
    if (blank_zero_ && number == 0) return std::string(static_cast<std::size_t>(size_), ' ');
    char buffer[64];
    // 1234.5 with two places gives "1.23e+03", which needs a size of at least 8.
    std::snprintf(buffer, sizeof buffer, "%.*e", places_, number);
    return fit(buffer, size_);
  }

  std::optional<Value> deformat(std::string_view text) const override {
    std::string s(trim(text));
    if (s.empty()) return Value::number(Decimal{});
    char* end = nullptr;
    double number = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, skips leading white space and accepts
    // "inf" and "nan"; these three tests refuse such texts, along with numbers too large for a
    // double.
    if (end != s.c_str() + s.size() || !std::isfinite(number) || std::isspace(static_cast<unsigned char>(s[0]))) {
      return std::nullopt;
    }
    try {
      return Value::number(Decimal::fromReal(number));
    } catch (const DecimalError&) {
      return std::nullopt;
    }
  }

 private:
  int size_ = 0;
  int places_ = 0;
  bool blank_zero_ = false;
};

}  // namespace

std::shared_ptr<const PictureForm> makeNumberForm(std::string_view desc) { return std::make_shared<NumberForm>(desc); }

std::shared_ptr<const PictureForm> makeScientificForm(std::string_view desc) {
  return std::make_shared<ScientificForm>(desc);
}

}  // namespace rt
