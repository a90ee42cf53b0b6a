/*
 * Rescales a window by reading each property, multiplying it by B / S in Decimal and writing the
 * rounded result back. The window's size comes first, then its menu items, its position when it is
 * centred, and last its controls. Nothing here writes the window's own font size, so a second call
 * on the same window would scale it again.
 */
#include "shell/font_scaling.h"

#include <string>

#include "runtime/base/decimal.h"
#include "runtime/base/text.h"
#include "runtime/ui/front.h"
#include "runtime/ui/window.h"
#include "shell/suite_settings.h"
#include "suite/varnix32/kelvo_table.h"

namespace shell {
namespace {

using rt::Decimal;
using rt::ui::Prop;
using rt::ui::Window;

int rounded(const Decimal& value) { return value.rounded(0).toLong(); }

// Reads the live property, so each property may pass through only once per run; a second pass
// would enlarge the enlarged value.
int scaled(Window& w, int control, Prop p, const Decimal& ratio, int index = 0) {
  return rounded(Decimal(w.propNumber(control, p, index)) * ratio);
}

// Menu items are addressed by negative numbers from -1 downwards, and the first number without a
// type ends the walk.
void scaleMenuItems(Window& w, const Decimal& ratio) {
  for (int n = 1; w.propNumber(-n, Prop::Type) != 0; ++n) {
    int size = w.propNumber(-n, Prop::FontSize);
    if (size != 0) w.setProp(-n, Prop::FontSize, rounded(Decimal(size) * ratio));
  }
}

// The walk stops at the first column with an empty format, or after 255. With S = 8 and B = 10 a
// column 40 wide becomes 40 / 8 x 10 = 50.
void scaleListColumns(Window& w, int control, int base, int size) {
  w.setProp(control, Prop::LineHeight, base);
  for (int column = 1; column <= 255 && !w.prop(control, Prop::ColumnFormat, column).empty(); ++column) {
    Decimal width = Decimal(w.propNumber(control, Prop::ColumnWidth, column)) / Decimal(size) * Decimal(base);
    w.setProp(control, Prop::ColumnWidth, rounded(width), column);
  }
}

void scaleControl(Window& w, int control, int base, int size, const Decimal& ratio) {
  int fontSize = w.propNumber(control, Prop::FontSize);
  // With S = 8 and B = 10, a control at 8 or 0 gets 10 directly, while one at 12 gets 12 x 1.25 =
  // 15.
  w.setProp(control, Prop::FontSize, fontSize == 0 || fontSize == size ? base : rounded(Decimal(fontSize) * ratio));
  for (Prop p : {Prop::X, Prop::Y, Prop::Width, Prop::Height}) w.setProp(control, p, scaled(w, control, p, ratio));
  auto type = static_cast<rt::ui::ControlType>(w.propNumber(control, Prop::Type));
  if (type == rt::ui::ControlType::List || type == rt::ui::ControlType::Combo) {
    scaleListColumns(w, control, base, size);
  } else if (type == rt::ui::ControlType::Tab) {
    w.setProp(control, Prop::Text, w.prop(control, Prop::Text));
  }
}

}  // namespace

void ScaleWindowFont() {
  std::string baseText = fieldText(KEL.BaseFontSize);
  int base = rt::textToLong(baseText);
  Window& w = rt::ui::currentWindow();
  int size = w.propNumber(0, Prop::FontSize);
  // These tests must stay ahead of the ratio: a size of 0 would otherwise be the divisor.
  if (base < 4 || base > 72 || w.prop(0, Prop::FontSize) == baseText || size == 0) return;
  Decimal ratio = Decimal(base) / Decimal(size);
  w.setProp(0, Prop::Width, scaled(w, 0, Prop::Width, ratio));
  w.setProp(0, Prop::Height, scaled(w, 0, Prop::Height, ratio));
  scaleMenuItems(w, ratio);
  if (w.propNumber(0, Prop::Centred) != 0) {
    Decimal shift = ratio - Decimal(1);
    w.setProp(0, Prop::X,
              rounded(Decimal(w.propNumber(0, Prop::X)) - shift * Decimal(w.propNumber(0, Prop::Width)) / Decimal(2)));
    w.setProp(0, Prop::Y,
              rounded(Decimal(w.propNumber(0, Prop::Y)) - shift * Decimal(w.propNumber(0, Prop::Height)) / Decimal(2)));
  }
  // Numbers without a type are skipped rather than ending the loop, so gaps between control
  // numbers do no harm.
  for (int control = w.firstControl(); control != 0 && control <= w.lastControl(); ++control) {
    if (w.propNumber(control, Prop::Type) != 0) scaleControl(w, control, base, size, ratio);
  }
}

}  // namespace shell
