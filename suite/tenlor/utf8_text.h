// Texts as whole UTF-8 characters: the well-formed character at a place, a text with every
// malformed byte replaced, and cuts to a width that never split a character.
//
// Fixed-width fields (rt::String, rt::CString) cut a longer text byte-wise; assignText cuts it on
// a whole character instead, so that a field never holds half a character that the database
// would refuse and an answer could not carry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/base/fixed_string.h"
#include "runtime/base/text.h"

// U+FFFD, which stands for what is not a character.
inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length in bytes of the well-formed UTF-8 character at `at` (1 to 4), or 0 when the bytes
// there begin none: a stray continuation byte, an overlong form, a surrogate, a value beyond
// U+10FFFF or a character cut short by the end of the text.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

// The text with every byte that does not begin a well-formed character replaced by U+FFFD.
std::string wellFormedUtf8(std::string_view text);

// At most `width` bytes of the text, cut on a whole character.
inline std::string_view firstBytes(std::string_view text, std::size_t width) {
  return text.substr(0, rt::wholeCharacters(text, width));
}

// The first character of the text, whole: empty for an empty text, U+FFFD when the text begins
// with a byte that begins no character. A text of one-character fields (a status, an invoice
// type) is this character: a host's "é" stays "é", which a one-byte field cannot hold, rather
// than becoming a blank.
inline std::string_view firstCharacter(std::string_view text) {
  if (text.empty()) return text;
  std::size_t length = utf8CharacterLength(text, 0);
  return length == 0 ? replacementCharacter : text.substr(0, length);
}

// `text` into a fixed-width field, cut on a whole character when it is longer than the field.
template <std::size_t N, class Layout>
void assignText(rt::FixedText<N, Layout>& field, std::string_view text) {
  field = firstBytes(text, rt::FixedText<N, Layout>::capacity);
}
