/*
 * Measures a font once, on construction, then converts by ratio from the two sizes it stored. Both
 * sizes are kept at 1 or more, since the way back to units divides by them.
 */
#include "runtime/qt/dialog_units.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace rt::qt {
namespace {

int scaled(int value, int numerator, int denominator) {
  // Halves round away from zero: 3 units at a character width of 6 make 4.5, so 5 pixels.
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  QFontMetrics metrics(font);
  // The average width of the letters, as the units were first defined.
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // There are 52 letters, so dividing by 26 gives twice the average, and adding 1 before halving
  // rounds it: 390 pixels give 15, then 8.
  char_width_ = std::max(1, (metrics.horizontalAdvance(letters) / 26 + 1) / 2);
  char_height_ = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const { return scaled(units, char_width_, 4); }
int DialogUnits::y(int units) const { return scaled(units, char_height_, 8); }
int DialogUnits::unitsX(int pixels) const { return scaled(pixels, 4, char_width_); }
int DialogUnits::unitsY(int pixels) const { return scaled(pixels, 8, char_height_); }

}  // namespace rt::qt
