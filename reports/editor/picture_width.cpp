#include "reports/editor/picture_width.h"

#include <algorithm>
#include <cctype>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"

namespace editor {
namespace {

constexpr std::int32_t kLongestRun = 255;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the first run of digits from the third character on, at most kLongestRun.
std::int32_t firstDigitRun(std::string_view picture) {
  std::size_t at = 2;
  while (at < picture.size() && !isDigit(picture[at])) ++at;
  std::int32_t value = 0;
  for (; at < picture.size() && isDigit(picture[at]); ++at) {
    value = std::min(kLongestRun, value * 10 + (picture[at] - '0'));
  }
  return value;
}

// The length of `value` formatted with the picture; 0 for a picture that cannot format it.
std::int32_t formattedLength(std::string_view picture, std::int32_t value) {
  try {
    return static_cast<std::int32_t>(rt::Picture::parse(rt::clip(picture)).format(rt::Value::number(value)).size());
  } catch (const rt::PictureError&) {
    return 0;
  }
}

// From the closing letter of a pattern ("@P...P"): its position less 3, 0 without one.
std::int32_t patternWidth(std::string_view picture) {
  std::size_t closing = picture.find(picture[1], 2);
  if (closing == std::string_view::npos) return 0;
  return std::max<std::int32_t>(0, static_cast<std::int32_t>(closing + 1) - 3);
}

}  // namespace

std::int32_t PictureWidth(std::string_view picture) {
  if (picture.size() < 2) return 0;
  switch (std::toupper(static_cast<unsigned char>(picture[1]))) {
    case 'N':
    case 'E':
    case 'S': return firstDigitRun(picture);
    case 'D': return formattedLength(picture, rt::today());
    case 'T': return formattedLength(picture, rt::clock());
    case 'P':
    case 'K': return patternWidth(picture);
    default: return 0;
  }
}

}  // namespace editor
