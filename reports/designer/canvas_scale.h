// The designer canvas's scale: stored thousandths of an inch against the page region's units.
//
// The page region maps the whole paper: a stored X is X / page width x region width. Every
// conversion keeps its fractions (decimal arithmetic, in the order written) and rounds or
// truncates only at its last step. A format that has no page size or font size of its own
// (a page or font <= 0, as a new format made by the format form holds) is drawn as a letter page,
// 8500 x 11000, in a 10-point font; nothing of that is stored.
#pragma once

#include <cstdint>
#include <string_view>

namespace designer {

inline constexpr std::int32_t kLetterWidth = 8500;
inline constexpr std::int32_t kLetterHeight = 11000;
inline constexpr std::int32_t kDefaultFontSize = 10;

struct CanvasScale {
  std::int32_t regionWidth = 0, regionHeight = 0;  // RW, RH: region units
  std::int32_t pageWidth = 0, pageHeight = 0;      // PW, PH: as the format stores them

  std::int32_t toCanvasX(std::int32_t stored) const;  // rounded
  std::int32_t toCanvasY(std::int32_t stored) const;
  std::int32_t toStoredX(std::int32_t canvas) const;
  std::int32_t toStoredY(std::int32_t canvas) const;
  // The region height a control's font of `points` is drawn in: RH / (PH / 1000 x 72) x points,
  // truncated.
  std::int32_t canvasFontSize(std::int32_t points) const;
  // A dropped field one line of the format's font tall: RH / (PH / 1000) x (points / 72).
  std::int32_t newFieldHeight(std::int32_t points) const;
  // A dropped field `chars` characters wide, each as wide as the font's size:
  // RW / (PW / 1000) x (chars / (72 / points)).
  std::int32_t newFieldWidth(std::int32_t chars, std::int32_t points) const;

  std::int32_t shownPageWidth() const;  // the page width drawn: PW, or a letter page's
  std::int32_t shownPageHeight() const;
};

// The font size drawn for a stored one: the size, or 10 points when it is <= 0.
std::int32_t shownFontSize(std::int32_t points);

// The width in characters of a display picture: "@S" the three characters after the type read as
// a number; "@N" the digits up to the first "." or blank; "@E" the first run of digits after the
// type (at most 255), as the report editor counts it; "@K"/"@P" the characters up to the closing
// letter (to the end of the picture's 259 characters when there is none); "@T"/"@D" 10; anything
// else 0.
std::int16_t PictureCharCount(std::string_view picture);

}  // namespace designer
