/*
 * Maps lengths between a report's stored units and the designer's page region, and derives font
 * and new-field sizes from that same ratio. Each axis is scaled separately, with the page-size
 * fallbacks supplying the divisor, so a format with no size of its own still converts. Positions
 * are rounded, while font and field sizes are truncated. Apart from the scale, a small parser
 * reads a character count out of a display picture, choosing its rule by the second character.
 */
#include "reports/designer/canvas_scale.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/base/decimal.h"

namespace designer {
namespace {

using rt::Decimal;

std::int32_t rounded(const Decimal& d) { return d.rounded(0).toLong(); }

// The length a picture is scanned over: its declared STRING(259).
constexpr std::size_t kPictureLength = 259;

// Past the end it answers a blank, so a picture shorter than two characters matches no type and
// counts 0.
char upperAt(std::string_view text, std::size_t at) {
  return at < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[at]))) : ' ';
}

std::int16_t leadingNumber(std::string_view digits) {
  std::int32_t n = 0;
  std::size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) {
    if (n < 1000000) n = n * 10 + (digits[i] - '0');  // a count that long is no width anyway
  }
  return static_cast<std::int16_t>(n);
}

// The value of the first run of digits from the third character on, at most 255.
std::int16_t firstDigitRun(std::string_view picture) {
  std::size_t at = 2;
  while (at < picture.size() && !std::isdigit(static_cast<unsigned char>(picture[at]))) ++at;
  std::int16_t value = 0;
  for (; at < picture.size() && std::isdigit(static_cast<unsigned char>(picture[at])); ++at) {
    // Capping at every digit keeps the product small: "999" goes 9, 99, 255.
    value = static_cast<std::int16_t>(std::min(255, value * 10 + (picture[at] - '0')));
  }
  return value;
}

}  // namespace

// Never zero or less, which newFieldWidth relies on when it divides by it.
std::int32_t shownFontSize(std::int32_t points) { return points > 0 ? points : kDefaultFontSize; }

std::int32_t CanvasScale::shownPageWidth() const { return pageWidth > 0 ? pageWidth : kLetterWidth; }
std::int32_t CanvasScale::shownPageHeight() const { return pageHeight > 0 ? pageHeight : kLetterHeight; }

std::int32_t CanvasScale::toCanvasX(std::int32_t stored) const {
  return rounded(Decimal(stored) / Decimal(shownPageWidth()) * Decimal(regionWidth));
}
std::int32_t CanvasScale::toCanvasY(std::int32_t stored) const {
  return rounded(Decimal(stored) / Decimal(shownPageHeight()) * Decimal(regionHeight));
}
// Not an exact inverse of toCanvasX: with a region 850 wide on a letter page, stored 1004 is drawn
// at 100, which converts back to 1000.
std::int32_t CanvasScale::toStoredX(std::int32_t canvas) const {
  if (regionWidth <= 0) return 0;
  return rounded(Decimal(canvas) / Decimal(regionWidth) * Decimal(shownPageWidth()));
}
std::int32_t CanvasScale::toStoredY(std::int32_t canvas) const {
  if (regionHeight <= 0) return 0;
  return rounded(Decimal(canvas) / Decimal(regionHeight) * Decimal(shownPageHeight()));
}

std::int32_t CanvasScale::canvasFontSize(std::int32_t points) const {
  Decimal inches = Decimal(shownPageHeight()) / Decimal(1000);
  // Region height 1100 on a letter page at 10 points: 1100 / (11 x 72) x 10 = 13.9, giving 13.
  // Reordering the operations can shift a result that lies near a whole number.
  return (Decimal(regionHeight) / (inches * Decimal(72)) * Decimal(shownFontSize(points))).toLong();
}

std::int32_t CanvasScale::newFieldHeight(std::int32_t points) const {
  Decimal inches = Decimal(shownPageHeight()) / Decimal(1000);
  return (Decimal(regionHeight) / inches * (Decimal(shownFontSize(points)) / Decimal(72))).toLong();
}

std::int32_t CanvasScale::newFieldWidth(std::int32_t chars, std::int32_t points) const {
  Decimal inches = Decimal(shownPageWidth()) / Decimal(1000);
  // Holds characters per inch: 7.2 at 10 points, so 20 characters take 2.78 inches, or 277 units
  // at 100 units an inch.
  Decimal perChar = Decimal(72) / Decimal(shownFontSize(points));
  return (Decimal(regionWidth) / inches * (Decimal(chars) / perChar)).toLong();
}

std::int16_t PictureCharCount(std::string_view picture) {
  if (picture.size() > kPictureLength) picture = picture.substr(0, kPictureLength);
  switch (upperAt(picture, 1)) {
    case 'S': return leadingNumber(picture.substr(std::min<std::size_t>(2, picture.size()), 3));
    case 'N': {
      std::string digits;
      // Signs and grouping marks are skipped: "@N-10.2" gives 10.
      for (std::size_t i = 2; i < picture.size() && picture[i] != '.' && picture[i] != ' '; ++i) {
        if (std::isdigit(static_cast<unsigned char>(picture[i]))) digits += picture[i];
      }
      return leadingNumber(digits);
    }
    case 'E': return firstDigitRun(picture);
    case 'K':
    case 'P': {
      char closing = upperAt(picture, 1);
      // "@P###-##P" stops at index 8 and gives 6. With no closing letter the count is 257, however
      // short the text.
      std::size_t i = 2;
      while (i < kPictureLength && upperAt(picture, i) != closing) ++i;
      return static_cast<std::int16_t>(i - 2);
    }
    case 'T':
    case 'D': return 10;
    default: return 0;
  }
}

}  // namespace designer
