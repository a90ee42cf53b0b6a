/*
 * Turns a page in thousandths of an inch into nested rectangles in window units, working inwards
 * from the outer box to the region. layOutPage changes only a copy of the page, so margins zeroed
 * for display survive in `stored`, from which the corner is then taken. storedDistance goes the
 * other way, from window units back to page distances.
 */
#include "reports/editor/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

constexpr PageSize kLetter{.HEIGHT = 11000, .WIDTH = 8500};

int towardZero(double value) { return static_cast<int>(value); }

// The page as it can be drawn: a size, and margins that leave something between them.
PageSize drawable(PageSize page) {
  if (page.HEIGHT <= 0 || page.WIDTH <= 0) {
    page.HEIGHT = kLetter.HEIGHT;
    page.WIDTH = kLetter.WIDTH;
  }
  return page;
}

}  // namespace

std::int32_t storedDistance(int units, double scale) { return static_cast<std::int32_t>(std::lround(units * scale)); }

PageGeometry layOutPage(const PageSize& stored, rt::ui::Point outerAt, int zoom) {
  PageSize page = drawable(stored);
  PageGeometry g;
  g.scale = (zoom / 100.0) * 545 / 10000;
  const int b = kPageBorder;
  g.outer = {outerAt.x, outerAt.y, towardZero(page.WIDTH * g.scale + 2 * b), towardZero(page.HEIGHT * g.scale + 2 * b)};
  g.title = {g.outer.x + 1, g.outer.y + 1, g.outer.width - 2, b - 2};
  g.paper = {g.outer.x + b, g.outer.y + b, g.outer.width - 2 * b, g.outer.height - 2 * b};
  auto frameAcross = [&](double left, double right) {
    g.frame.x = towardZero(g.paper.x + left * g.scale - 1);
    g.frame.width = towardZero(g.paper.width - (left + right) * g.scale + 2);
  };
  auto frameDown = [&](double top, double bottom) {
    g.frame.y = towardZero(g.paper.y + top * g.scale - 1);
    g.frame.height = towardZero(g.paper.height - (top + bottom) * g.scale + 2);
  };
  frameAcross(page.MARGINL, page.MARGINR);
  frameDown(page.MARGINT, page.MARGINB);
  // Both units are tested because truncation can swallow a small rest: on a page 8500 wide at zoom
  // 100, margins of 4000 and 4490 leave 10 thousandths, but the frame is 463 - 462.705 + 2, cut to
  // 2, with nothing inside it.
  bool fallbackAcross = page.WIDTH - page.MARGINL - page.MARGINR <= 0 || g.frame.width - 2 <= 0;
  bool fallbackDown = page.HEIGHT - page.MARGINT - page.MARGINB <= 0 || g.frame.height - 2 <= 0;
  if (fallbackAcross) {
    page.MARGINL = page.MARGINR = 0;
    frameAcross(0, 0);
  }
  if (fallbackDown) {
    page.MARGINT = page.MARGINB = 0;
    frameDown(0, 0);
  }
  g.region = {g.frame.x + 1, g.frame.y + 1, std::max(1, g.frame.width - 2), std::max(1, g.frame.height - 2)};
  // Taken from the truncated region rather than as 1 / scale: 8500 over 463 units is about 18.36,
  // not 18.35. The region is at least 1 wide, so the divisor is never 0.
  g.scaleX = static_cast<double>(page.WIDTH - page.MARGINL - page.MARGINR) / g.region.width;
  g.scaleY = static_cast<double>(page.HEIGHT - page.MARGINT - page.MARGINB) / g.region.height;
  g.origin = {g.region.x, g.region.y};
  g.corner = g.origin;
  if (fallbackAcross) g.corner.x = towardZero(g.paper.x + stored.MARGINL * g.scale);
  if (fallbackDown) g.corner.y = towardZero(g.paper.y + stored.MARGINT * g.scale);
  return g;
}

}  // namespace editor
