/*
 * Turns a record's id and key values into one line of printable text and back. The writer puts P
 * and the id first, then one item per value, each led by a bar and a type letter, then the end
 * marker; the decoder splits at the bars and refuses the whole text if one item is malformed. Id
 * 42 with the values 5 and "A|b" gives P42|i5|sA%7Cb|. and decodes to the same values.
 */
#include "runtime/data/position.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace rt {

namespace {

constexpr std::string_view endMarker = "|.";

// The bar must be escaped because the decoder splits on it and takes the first end marker as the
// end; the percent sign because it leads an escape. Blanks, control characters and bytes from 0x7F
// up are escaped too.
bool plainChar(unsigned char c) { return c > ' ' && c < 0x7F && c != '%' && c != '|'; }

void appendEscaped(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (plainChar(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
}

std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both hex digits must be there: "%4" at the end of the text is refused, as is "%4G", where
    // the parse stops one digit short.
    if (i + 2 >= text.size()) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::optional<std::int64_t> integer(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: empty text, a leading plus, trailing characters and values
  // beyond 64 bits are all refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Appends `lead` and the value's decimal digits in one go.
void appendInteger(std::string& out, std::string_view lead, std::int64_t value) {
  // Enough for the leads used here, two characters at most, and the 20 characters of the longest
  // 64-bit number.
  char item[32];
  std::memcpy(item, lead.data(), lead.size());
  out.append(item, std::to_chars(item + lead.size(), item + sizeof item, value).ptr);
}

}  // namespace

PositionWriter::PositionWriter(std::int64_t id) {
  text_.reserve(32);
  appendInteger(text_, "P", id);
}

void PositionWriter::add(const ColumnValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    appendInteger(text_, "|i", *i);
  } else if (const auto* r = std::get_if<double>(&value)) {
    char buffer[40];
    // Hexadecimal floating point keeps every bit of a finite value, where a rounded decimal could
    // miss the key: 1.5 is written as 0x1.8p+0.
    std::snprintf(buffer, sizeof buffer, "|r%a", *r);
    text_ += buffer;
  } else {
    text_ += "|s";
    appendEscaped(text_, std::get<std::string>(value));
  }
}

std::string PositionWriter::finish() && {
  text_ += endMarker;
  return std::move(text_);
}

std::string encodePosition(const Position& position) {
  PositionWriter writer(position.id);
  for (const ColumnValue& value : position.values) writer.add(value);
  return std::move(writer).finish();
}

std::optional<Position> decodePosition(std::string_view text) {
  std::size_t end = text.find(endMarker);
  if (text.empty() || text[0] != 'P' || end == std::string_view::npos) return std::nullopt;
  // Drops the P and everything from the marker on: for P42|i5|. the marker is at 6, which leaves
  // 42|i5.
  text = text.substr(1, end - 1);
  Position position;
  std::size_t bar = text.find('|');
  auto id = integer(text.substr(0, bar));
  if (!id) return std::nullopt;
  position.id = *id;
  while (bar != std::string_view::npos) {
    text = text.substr(bar + 1);
    bar = text.find('|');
    std::string_view item = text.substr(0, bar);
    if (item.empty()) return std::nullopt;
    std::string_view body = item.substr(1);
    if (item[0] == 'i') {
      auto value = integer(body);
      if (!value) return std::nullopt;
      position.values.emplace_back(*value);
    } else if (item[0] == 'r') {
      // strtod needs a terminating null, which a view into the middle of the text does not have.
      std::string copy(body);
      char* stop = nullptr;
      double value = std::strtod(copy.c_str(), &stop);
      if (stop == copy.c_str() || *stop != '\0') return std::nullopt;
      position.values.emplace_back(value);
    } else if (item[0] == 's') {
      auto value = unescape(body);
      if (!value) return std::nullopt;
      position.values.emplace_back(std::move(*value));
    } else {
      return std::nullopt;
    }
  }
  return position;
}

}  // namespace rt
