// XML texts as the class library renders them.
#pragma once

#include <string>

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
