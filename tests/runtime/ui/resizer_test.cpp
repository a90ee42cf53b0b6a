// The window resizer: a browse's list grows with its window, the sheet it lies on with it, the
// controls below it and on its right follow, and the list shows as many more rows.
#include "runtime/ui/resizer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

WindowDesc browseWindow() {
  return window("Browse", {10, 10, 300, 188})
      .resizable()
      .controls({
          prompt("?Title", "Records", {8, 2, 60, 10}),
          list("?List", {8, 20, 284, 124}, "40L~Name~@s20@"),
          button("?Insert", "&Insert", {157, 148, 45, 14}),
          sheet("?Tabs", {4, 4, 292, 162}, {tab("?Tab1", "By name", {entry("?Locator", "@s20", {8, 151, 60, 10})})}),
          button("?Close", "Cl&ose", {251, 170, 45, 14}),
      });
}

struct Places {
  std::map<std::string, Rect> at;
  int rows = 0;  // the rows the list shows
};

Places placesOf(const HeadlessWindow& w) {
  Places p;
  for (const char* use : {"?Title", "?List", "?Insert", "?Tabs", "?Locator", "?Close"}) p.at[use] = w.control(use).at;
  p.rows = w.control("?List").page_rows;
  return p;
}

TEST(Resizer, TheListGrowsWithItsWindowAndTheControlsBelowAndRightFollow) {
  std::vector<int> rowsOnSized;  // what the procedure reads on each sized event
  bool started = false;
  Headless ui([&] {
    Window w(browseWindow());
    w.open();
    while (w.accept()) {
      if (event() == Event::Sized) rowsOnSized.push_back(w.propNumber(w.number("?List"), Prop::Rows));
      if (!started && event() == Event::OpenWindow) {
        w.setProp(0, Prop::Width, 320);  // a window sized before the resizer starts keeps its controls
        w.startResizer(w.number("?List"));
        started = true;
      }
      if (accepted() == w.number("?Insert")) w.setProp(0, Prop::Height, 248);  // a size the procedure sets
    }
  });
  HeadlessWindow w = ui.active();
  Places design = placesOf(w);
  EXPECT_EQ(design.at["?List"], (Rect{8, 20, 284, 124}));
  EXPECT_EQ(design.rows, 11);

  w.resize({10, 10, 420, 288});  // 100 wider than the design, 100 taller
  Places grown = placesOf(w);
  EXPECT_EQ(grown.at["?List"], (Rect{8, 20, 384, 224}));
  EXPECT_EQ(grown.at["?Tabs"], (Rect{4, 4, 392, 262}));
  EXPECT_EQ(grown.at["?Insert"], (Rect{257, 248, 45, 14}));  // below, right of the list's middle
  EXPECT_EQ(grown.at["?Close"], (Rect{351, 270, 45, 14}));
  EXPECT_EQ(grown.at["?Locator"], (Rect{8, 251, 60, 10}));  // below, left: down only
  EXPECT_EQ(grown.at["?Title"], (Rect{8, 2, 60, 10}));      // above, left: stays
  EXPECT_EQ(grown.rows, 21);

  w.maximise({0, 0, 620, 388});  // the place it takes again when restored is kept
  EXPECT_EQ(w.state().props.at, (Rect{10, 10, 420, 288}));
  EXPECT_EQ(placesOf(w).at["?List"], (Rect{8, 20, 584, 324}));
  EXPECT_EQ(placesOf(w).rows, 31);

  w.resize({10, 10, 200, 100});  // smaller than the design: the design stands
  EXPECT_EQ(placesOf(w).at, design.at);

  w.press("?Insert");  // the procedure sets the height 60 above the design's
  EXPECT_EQ(placesOf(w).at["?List"], (Rect{8, 20, 284, 184}));
  EXPECT_EQ(placesOf(w).at["?Close"], (Rect{251, 230, 45, 14}));
  EXPECT_EQ(rowsOnSized, (std::vector<int>{21, 31, 11}));
}

// Each control follows the rule of its place against the growing control.
TEST(Resizer, PlacesFollowFromWhereEachControlLiesAgainstTheGrowingOne) {
  Resizer resizer(1, 100, 100,
                  {{1, {10, 10, 50, 50}},  // the growing control
                   {2, {0, 0, 100, 100}},  // holds it: grows with it
                   {3, {70, 10, 20, 10}},  // on its right: moves right
                   {4, {10, 70, 20, 10}},  // below it, on its left: moves down
                   {5, {40, 70, 30, 10}},  // below it, its middle right of the list's: both
                   {6, {10, 0, 20, 8}}});  // above it: stays
  std::map<int, Rect> at = resizer.places(130, 120);
  EXPECT_EQ(at[1], (Rect{10, 10, 80, 70}));
  EXPECT_EQ(at[2], (Rect{0, 0, 130, 120}));
  EXPECT_EQ(at[3], (Rect{100, 10, 20, 10}));
  EXPECT_EQ(at[4], (Rect{10, 90, 20, 10}));
  EXPECT_EQ(at[5], (Rect{70, 90, 30, 10}));
  EXPECT_EQ(at[6], (Rect{10, 0, 20, 8}));
}

}  // namespace
}  // namespace rt::ui
