/*
 * Checks UTF-8 strictly without decoding it: utf8CharacterLength measures one character, and
 * wellFormedUtf8 walks a text with it.
 */
#include "suite/tenlor/utf8_text.h"

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  if (first < 0x80) return 1;
  // 80 to C1 and F5 to FF begin no character and give 0. `at` must lie inside the text, since its
  // byte is read unchecked.
  std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                       : first >= 0xE0 && first <= 0xEF ? 3
                       : first >= 0xF0 && first <= 0xF4 ? 4
                                                        : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
  unsigned char second = byte(at + 1);
  unsigned char low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
  unsigned char high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string wellFormedUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = utf8CharacterLength(text, at);
    if (length == 0) {
      // One byte is skipped, not the length its lead announced: E2 82 41 becomes two U+FFFD and
      // then "A".
      result += replacementCharacter;
      ++at;
    } else {
      result.append(text.substr(at, length));
      at += length;
    }
  }
  return result;
}
