#include "suite/tenlor/xml_text.h"

#include "suite/tenlor/utf8_text.h"

namespace {

// Whether XML 1.0 can carry the well-formed character `character`.
bool xmlCarries(std::string_view character) {
  if (character.size() == 1) {
    auto c = static_cast<unsigned char>(character[0]);
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
  }
  return character != "\xEF\xBF\xBE" && character != "\xEF\xBF\xBF";  // U+FFFE, U+FFFF
}

}  // namespace

std::string xmlCharacters(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = utf8CharacterLength(value, at);
    if (length == 0) {
      result += replacementCharacter;
      ++at;
      continue;
    }
    std::string_view character = value.substr(at, length);
    result += xmlCarries(character) ? character : replacementCharacter;
    at += length;
  }
  return result;
}
