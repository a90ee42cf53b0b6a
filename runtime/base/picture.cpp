#include "runtime/base/picture.h"

#include "runtime/base/picture_form.h"

namespace rt {

namespace {

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The text between a pattern's opening letter (desc[0]) and the next exact match of it; the
// closing letter must end the picture.
std::string_view pattern_body(std::string_view desc) {
  std::size_t close = desc.find(desc[0], 1);
  if (close == std::string_view::npos) bad_picture("the pattern has no closing letter");
  if (close + 1 != desc.size()) bad_picture("text after the closing letter");
  return desc.substr(1, close - 1);
}

Picture::Kind kind_of(char letter) {
  switch (upper_char(letter)) {
    case 'S': return Picture::Kind::String;
    case 'N': return Picture::Kind::Number;
    case 'E': return Picture::Kind::Scientific;
    case 'D': return Picture::Kind::Date;
    case 'T': return Picture::Kind::Time;
    case 'P': return Picture::Kind::Pattern;
    case 'K': return Picture::Kind::KeyIn;
    default: bad_picture("unknown picture kind");
  }
}

std::shared_ptr<const PictureForm> make_form(Picture::Kind kind, std::string_view desc) {
  std::string_view rest = desc.substr(1);
  switch (kind) {
    case Picture::Kind::String: return make_string_form(rest);
    case Picture::Kind::Number: return make_number_form(rest);
    case Picture::Kind::Scientific: return make_scientific_form(rest);
    case Picture::Kind::Date: return make_date_form(rest);
    case Picture::Kind::Time: return make_time_form(rest);
    case Picture::Kind::Pattern: return make_number_pattern_form(pattern_body(desc));
    case Picture::Kind::KeyIn: return make_keyin_form(pattern_body(desc));
  }
  bad_picture("unknown picture kind");
}

}  // namespace

void bad_picture(const std::string& why) { throw PictureError(why); }

std::optional<Decimal> number_of(const Value& value) {
  try {
    return value.as_number();
  } catch (const DecimalError&) {
    return std::nullopt;
  }
}

std::optional<int> read_size(std::string_view desc, std::size_t& pos) {
  std::size_t start = pos;
  long value = 0;
  while (pos < desc.size() && desc[pos] >= '0' && desc[pos] <= '9') {
    value = value * 10 + (desc[pos] - '0');
    if (value > kMaxPictureWidth) bad_picture("size above " + std::to_string(kMaxPictureWidth));
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return static_cast<int>(value);
}

Picture Picture::parse(std::string_view text) {
  std::string_view desc = text;
  if (!desc.empty() && desc.front() == '@') desc.remove_prefix(1);
  try {
    if (desc.empty()) bad_picture("the picture is empty");
    Kind kind = kind_of(desc.front());
    return Picture(kind, std::string(text), make_form(kind, desc));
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
