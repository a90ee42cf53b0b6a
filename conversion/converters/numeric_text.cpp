/*
 * Tests whether a text is a number and reads leading digits from it; the two functions accept
 * different texts, so passing one says nothing about the result of the other.
 */
#include "conversion/converters/numeric_text.h"

#include <algorithm>
#include <limits>

#include "runtime/base/text.h"

namespace conv {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isNumeric(std::string_view text) {
  text = rt::trim(text);
  // Only one sign is dropped, so "+-5" fails in the loop.
  if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (isDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone "-" or "." has no digit and is refused.
  return digits;
}

std::int32_t wholeNumber(std::string_view text) {
  std::int64_t number = 0;
  for (char c : rt::trim(text)) {
    // "12.5" gives 12, and "-5" gives 0 because a sign is not a digit.
    if (!isDigit(c)) break;
    // Capping at every step keeps the 64-bit product from overflowing however long the text is;
    // "99999999999" gives 2147483647.
    number = std::min<std::int64_t>(number * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace conv
