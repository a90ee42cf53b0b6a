#include "suite/tenlor/xml_text.h"

#include "suite/tenlor/utf8_text.h"

namespace {

// What an ASCII byte becomes at a place: nothing when it is kept as it is.
std::string_view asciiReplacement(unsigned char c, XmlPlace place) {
  bool attribute = place == XmlPlace::attribute;
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return attribute ? std::string_view{} : "&gt;";
    case '"': return attribute ? "&quot;" : std::string_view{};
    case '\r': return "&#13;";
    case '\t': return attribute ? "&#09;" : std::string_view{};
    case '\n': return attribute ? "&#10;" : std::string_view{};
    default: return c < 0x20 ? replacementCharacter : std::string_view{};
  }
}

// The characters U+FFFE and U+FFFF.
bool nonCharacter(std::string_view character) { return character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF"; }

}  // namespace

void appendXml(std::string& out, std::string_view value, XmlPlace place) {
  out.reserve(out.size() + value.size());
  std::size_t kept = 0;  // the bytes from here to `at` are written as they are
  std::size_t at = 0;
  while (at < value.size()) {
    auto c = static_cast<unsigned char>(value[at]);
    if (c > '>' && c < 0x80) {  // letters, digits' neighbours above ">": always kept
      ++at;
      continue;
    }
    std::string_view replacement;
    std::size_t length = 1;
    if (c < 0x80) {
      replacement = asciiReplacement(c, place);
    } else {
      length = utf8CharacterLength(value, at);
      if (length == 0 || nonCharacter(value.substr(at, length))) replacement = replacementCharacter;
      if (length == 0) length = 1;
    }
    if (!replacement.empty()) {
      out.append(value.data() + kept, at - kept);
      out += replacement;
      kept = at + length;
    }
    at += length;
  }
  out.append(value.data() + kept, at - kept);
}
