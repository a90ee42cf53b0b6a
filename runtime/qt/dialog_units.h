// Dialog units of a font, and pixels.
//
// A horizontal dialog unit is a quarter of the font's average character width, a vertical one
// an eighth of its character height, so a window described in dialog units keeps its shape
// whatever font and screen it is drawn with. Pixels are whole; the mapping rounds to the
// nearest pixel, and back to the nearest unit, so a place in units survives the round trip.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

#include "runtime/ui/front.h"

namespace rt::qt {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int charWidth() const { return char_width_; }
  int charHeight() const { return char_height_; }

  int x(int units) const;
  int y(int units) const;
  int unitsX(int pixels) const;
  int unitsY(int pixels) const;

  QPoint point(ui::Point at) const { return {x(at.x), y(at.y)}; }
  ui::Point units(QPoint at) const { return {unitsX(at.x()), unitsY(at.y())}; }
  QRect rect(const ui::Rect& at) const { return {x(at.x), y(at.y), x(at.width), y(at.height)}; }
  ui::Rect units(const QRect& at) const {
    return {unitsX(at.x()), unitsY(at.y()), unitsX(at.width()), unitsY(at.height())};
  }

 private:
  int char_width_;
  int char_height_;
};

}  // namespace rt::qt
