/*
 * Escapes a value for its place in XML. Tables computed at compile time hold the replacement of
 * each ASCII byte at each place; bytes from 80 up are checked as UTF-8 characters instead.
 * Unchanged stretches are copied whole between the replacements.
 */
#include "suite/tenlor/xml_text.h"

#include <array>

#include "suite/tenlor/text_block.h"
#include "suite/tenlor/utf8_text.h"

namespace {

// What each ASCII byte becomes at a place: nothing when it is kept as it is.
using AsciiEscapes = std::array<std::string_view, 128>;

constexpr AsciiEscapes escapesAt(XmlPlace place) {
  bool attribute = place == XmlPlace::attribute || place == XmlPlace::attributeInText;
  bool inText = place == XmlPlace::textInText || place == XmlPlace::attributeInText;
  AsciiEscapes escapes{};
  // This loop has to come first: TAB, LF and CR lie in its range and are given their own entries
  // afterwards.
  for (std::size_t c = 0; c < 0x20; ++c) escapes[c] = replacementCharacter;
  escapes['\t'] = attribute ? (inText ? "&amp;#09;" : "&#09;") : std::string_view{};
  escapes['\n'] = attribute ? (inText ? "&amp;#10;" : "&#10;") : std::string_view{};
  escapes['\r'] = inText ? "&amp;#13;" : "&#13;";
  escapes['&'] = inText ? "&amp;amp;" : "&amp;";
  escapes['<'] = inText ? "&amp;lt;" : "&lt;";
  // An attribute keeps ">", which the text around it then escapes.
  escapes['>'] = attribute ? (inText ? "&gt;" : std::string_view{}) : (inText ? "&amp;gt;" : "&gt;");
  escapes['"'] = attribute ? (inText ? "&amp;quot;" : "&quot;") : std::string_view{};
  return escapes;
}

// The order must follow the enumerators of XmlPlace, whose values index this array.
constexpr std::array<AsciiEscapes, 4> asciiEscapes{escapesAt(XmlPlace::text), escapesAt(XmlPlace::attribute),
                                                   escapesAt(XmlPlace::textInText),
                                                   escapesAt(XmlPlace::attributeInText)};

// The characters U+FFFE and U+FFFF.
bool nonCharacter(std::string_view character) { return character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF"; }

}  // namespace

// For "a<b" at XmlPlace::text, the "<" at 1 makes it append "a" and "&lt;" and set `kept` to 2;
// the append after the loop writes "b".
template <class Out>
void appendXml(Out& out, std::string_view value, XmlPlace place) {
  const AsciiEscapes& escapes = asciiEscapes[static_cast<std::size_t>(place)];
  std::size_t kept = 0;  // the bytes from here to `at` are written as they are
  std::size_t at = 0;
  while (at < value.size()) {
    auto c = static_cast<unsigned char>(value[at]);
    std::string_view replacement;
    std::size_t length = 1;
    if (c < 0x80) {
      replacement = escapes[c];
    } else {
      length = utf8CharacterLength(value, at);
      if (length == 0 || nonCharacter(value.substr(at, length))) replacement = replacementCharacter;
      // A malformed byte counts as one, so that the scan moves on and tries the next byte afresh.
      if (length == 0) length = 1;
    }
    if (!replacement.empty()) {
      out.append(value.data() + kept, at - kept);
      out += replacement;
      kept = at + length;
    }
    at += length;
  }
  // Writes what follows the last replacement, or the whole value when nothing was replaced.
  out.append(value.data() + kept, at - kept);
}

template void appendXml(std::string& out, std::string_view value, XmlPlace place);
template void appendXml(TextBlock& out, std::string_view value, XmlPlace place);
