// XML texts as the class library renders them. Every value of an answer goes through
// xmlCharacters before it is written, and the rendered text through escapeCarriageReturns, so
// that every answer is well-formed XML 1.0 in whole UTF-8 that any strict reader accepts.
#pragma once

#include <string>
#include <string_view>

// The characters of a value that XML 1.0 can carry, whole UTF-8: every character XML 1.0 cannot
// carry, not even as a reference (the control characters other than TAB, LF and CR, and the
// non-characters U+FFFE and U+FFFF), and every byte that does not begin a well-formed UTF-8
// character becomes U+FFFD, one for each. Everything else is kept as it is; a value that holds
// nothing of the kind comes back unchanged.
std::string xmlCharacters(std::string_view value);

// A carriage return written as the reference "&#13;": a reader would otherwise turn a line end
// "\r\n" of a value into "\n". Only values hold carriage returns, so the reference is always
// inside a text or attribute value.
inline std::string escapeCarriageReturns(std::string text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c == '\r') {
      result += "&#13;";
    } else {
      result += c;
    }
  }
  return result;
}
