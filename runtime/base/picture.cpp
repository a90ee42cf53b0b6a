/*
 * Turns a picture's text into an object that formats values and reads them back. Picture::parse
 * picks the kind from the first letter and has makeForm build the matching PictureForm, to which
 * format and deformat hand their work. A PictureError raised while the form is built is caught in
 * parse, which puts the picture's text in front of the reason.
 */
#include "runtime/base/picture.h"

#include "runtime/base/picture_form.h"

namespace rt {

namespace {

char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The text between a pattern's opening letter (desc[0]) and the next exact match of it; the
// closing letter must end the picture.
std::string_view patternBody(std::string_view desc) {
  // The search starts at 1 to skip the opening letter and minds case: "pPage <<<#p" closes at its
  // last letter, leaving "Page <<<#".
  std::size_t close = desc.find(desc[0], 1);
  if (close == std::string_view::npos) badPicture("the pattern has no closing letter");
  if (close + 1 != desc.size()) badPicture("text after the closing letter");
  return desc.substr(1, close - 1);
}

Picture::Kind kindOf(char letter) {
  switch (upperChar(letter)) {
    case 'S': return Picture::Kind::String;
    case 'N': return Picture::Kind::Number;
    case 'E': return Picture::Kind::Scientific;
    case 'D': return Picture::Kind::Date;
    case 'T': return Picture::Kind::Time;
    case 'P': return Picture::Kind::Pattern;
    case 'K': return Picture::Kind::KeyIn;
    default: badPicture("unknown picture kind");
  }
}

// The pattern kinds get all of `desc`, because patternBody needs the opening letter to find its
// match.
std::shared_ptr<const PictureForm> makeForm(Picture::Kind kind, std::string_view desc) {
  std::string_view rest = desc.substr(1);
  switch (kind) {
    case Picture::Kind::String: return makeStringForm(rest);
    case Picture::Kind::Number: return makeNumberForm(rest);
    case Picture::Kind::Scientific: return makeScientificForm(rest);
    case Picture::Kind::Date: return makeDateForm(rest);
    case Picture::Kind::Time: return makeTimeForm(rest);
    case Picture::Kind::Pattern: return makeNumberPatternForm(patternBody(desc));
    case Picture::Kind::KeyIn: return makeKeyinForm(patternBody(desc));
  }
  badPicture("unknown picture kind");
}

}  // namespace

void badPicture(const std::string& why) { throw PictureError(why); }

std::optional<Decimal> numberOf(const Value& value) {
  try {
    // An oversized number becomes nullopt here, so a form can show "#" instead of throwing.
    return value.asNumber();
  } catch (const DecimalError&) {
    return std::nullopt;
  }
}

std::optional<int> readSize(std::string_view desc, std::size_t& pos) {
  std::size_t start = pos;
  long value = 0;
  while (pos < desc.size() && desc[pos] >= '0' && desc[pos] <= '9') {
    value = value * 10 + (desc[pos] - '0');
    // Checking after each digit keeps `value` small, so a long run of digits cannot overflow it.
    // On "14.2" the result is 14, with `pos` left on the point.
    if (value > kMaxPictureWidth) badPicture("size above " + std::to_string(kMaxPictureWidth));
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return static_cast<int>(value);
}

Picture Picture::parse(std::string_view text) {
  std::string_view desc = text;
  // One "@" at most is dropped; a second would reach kindOf and be refused.
  if (!desc.empty() && desc.front() == '@') desc.remove_prefix(1);
  try {
    if (desc.empty()) badPicture("the picture is empty");
    Kind kind = kindOf(desc.front());
    return Picture(kind, std::string(text), makeForm(kind, desc));
  } catch (const PictureError& error) {
    throw PictureError("Invalid picture \"" + std::string(text) + "\": " + error.what());
  }
}

std::string Picture::format(const Value& value) const { return form_->format(value); }

std::optional<Value> Picture::deformat(std::string_view text) const { return form_->deformat(text); }

std::string format(const Value& value, std::string_view picture) { return Picture::parse(picture).format(value); }

std::optional<Value> deformat(std::string_view text, std::string_view picture) {
  return Picture::parse(picture).deformat(text);
}

}  // namespace rt
