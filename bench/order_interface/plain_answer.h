#pragma once
// The answer the order library gives a caller, built the plain way with pugixml: `document` laid
// out with indents as the result's message, inside a one-result list written raw. The order
// library's benchmarks build their limits' answers with it, so the limit does the same work: as
// the library must, values from a database pass xmlCarried before they go into a document, and
// the document's carriage returns are written as references ("&#13;"), so that a reader of the
// message gets them back.

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "suite/tenlor/utf8_text.h"

namespace bench {

// Each character of `value` in turn as XML 1.0 carries it, handed to `take`: the character
// itself, or U+FFFD for one XML cannot carry.
template <class Take>
void forEachCarried(std::string_view value, Take&& take) {
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = utf8CharacterLength(value, at);
    std::string_view character = value.substr(at, length == 0 ? 1 : length);
    auto first = static_cast<unsigned char>(character[0]);
    bool carries = length > 1 ? character != "\xEF\xBF\xBE" && character != "\xEF\xBF\xBF"
                              : length == 1 && (first >= 0x20 || first == '\t' || first == '\n' || first == '\r');
    take(carries ? character : replacementCharacter);
    at += character.size();
  }
}

// What XML 1.0 carries of a value, a character at a time, the rest as U+FFFD.
inline std::string xmlCarried(std::string_view value) {
  std::string carried;
  carried.reserve(value.size());
  forEachCarried(value, [&carried](std::string_view character) { carried += character; });
  return carried;
}

inline std::string plainAnswer(const pugi::xml_document& document) {
  std::ostringstream text;
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  std::string message;
  for (char c : text.str()) {
    if (c == '\r') {
      message += "&#13;";
    } else {
      message += c;
    }
  }
  pugi::xml_document list;
  pugi::xml_node result = list.append_child("ResultList").append_child("Result");
  result.append_child("Success").text().set(1);
  result.append_child("Message").text().set(message.c_str());
  std::ostringstream reply;
  list.save(reply, "", pugi::format_raw | pugi::format_no_declaration);
  return reply.str();
}

}  // namespace bench
