// Where the page of a report stands in the editor's window: the outer page box with its border,
// the title strip, the paper, the margin frame and the drop region inside it, in window units,
// and the factors between window units and thousandths of an inch.
//
// At zoom 100 the page shows 545 window units per 10000 thousandths of an inch; every result is
// truncated toward zero. The layout keeps the outer box's place (the view shift of Up and Down)
// and sets only its size. A page of no height or width is laid out as 8500 by 11000, and margins
// that leave no printable area across or down as 0 on that axis: for the display only, the
// report keeps what it stores, and an inserted control is stored from where the margins put the
// printable area.
#pragma once

#include <cstdint>

#include "reports/editor/page_model.h"
#include "runtime/ui/front.h"

namespace editor {

inline constexpr int kPageBorder = 10;

struct PageGeometry {
  double scale = 0;   // window units per thousandth
  double scaleX = 0;  // thousandths per window unit, across and down the printable area
  double scaleY = 0;
  rt::ui::Rect outer, title, paper, frame, region;
  rt::ui::Point origin;  // where the page shows the printable area's top-left corner: the region's
  // Where the margins put that corner on the paper: the origin, unless the margins leave no room
  // and the page is shown without them. A control is stored from here, so that what the display
  // does for such margins never reaches a report.
  rt::ui::Point corner;
};

// A distance on the page in thousandths of an inch: converted once with `scale` and rounded half
// away from zero, so that a distance moved and moved back stores nothing.
std::int32_t storedDistance(int units, double scale);

PageGeometry layOutPage(const PageSize& page, rt::ui::Point outerAt, int zoom = 100);

}  // namespace editor
