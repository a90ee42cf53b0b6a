// The designer canvas's arithmetic and tree order, without a window: the conversions between
// stored thousandths of an inch and region units, the width of a picture, and the pre-order of a
// report's control tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/designer/canvas_entry.h"
#include "reports/designer/canvas_scale.h"
#include "reports/designer/control_tree.h"

namespace {

using designer::CanvasEntry;
using designer::CanvasScale;

TEST(CanvasScale, ConversionsKeepTheirFractionsUntilTheLastStep) {
  CanvasScale letter{.regionWidth = 286, .regionHeight = 200, .pageWidth = 8500, .pageHeight = 11000};
  EXPECT_EQ(letter.toCanvasX(500), 17);         // 16.82 rounded
  EXPECT_EQ(letter.canvasFontSize(10), 2);      // 2.525 truncated
  EXPECT_EQ(letter.newFieldWidth(20, 10), 93);  // 286 / 8.5 x (20 / 7.2) = 93.46 truncated
  // Feeding back the 17 that 500 became gives 505: one region unit spans about 30 thousandths
  // here, so a trip to the canvas and back can shift a stored place.
  EXPECT_EQ(letter.toStoredX(17), 505);         // 17 / 286 x 8500 = 505.24
  EXPECT_EQ(letter.toStoredY(100), 5500);
  EXPECT_EQ(letter.newFieldHeight(10), 2);  // 200 / 11 x (10 / 72) = 2.525 truncated
}

// A zero page size gives the same results as 8500 by 11000, and a zero font size the same as 10,
// so the scale never divides by a page size of zero.
TEST(CanvasScale, APageOrFontOfNoSizeIsDrawnAsALetterPageInTenPoints) {
  CanvasScale blank{.regionWidth = 286, .regionHeight = 200, .pageWidth = 0, .pageHeight = 0};
  CanvasScale letter{.regionWidth = 286, .regionHeight = 200, .pageWidth = 8500, .pageHeight = 11000};
  EXPECT_EQ(blank.toCanvasX(500), letter.toCanvasX(500));
  EXPECT_EQ(blank.toStoredY(100), letter.toStoredY(100));
  EXPECT_EQ(blank.canvasFontSize(0), letter.canvasFontSize(10));
  EXPECT_EQ(blank.newFieldWidth(20, 0), 93);
}

TEST(CanvasScale, PictureCharCount) {
  struct Case {
    std::string picture;
    int chars;
  };
  // A width stops at the first non-digit after its sign or underscore, so "@n10.2" gives 10, and
  // "@s1000" counts just three digits. K and p pictures count what stands between their two
  // letters, as the 8 characters of "(###)###"; without the closing K the answer is 257, not 6.
  const std::vector<Case> cases = {
      {"@s30", 30},   {"@S255", 255},     {"@s1000", 100}, {"@n-13", 13},    {"@n_5", 5},       {"@n10.2", 10},
      {"@N-_11", 11}, {"@K(###)###K", 8}, {"@p<#>p", 3},   {"@K######K", 6}, {"@K######", 257}, {"@D2", 10},
      {"@t1", 10},    {"@X", 0},          {"", 0},         {"@e12.4", 12},   {"@E-9", 9},       {"@E", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(designer::PictureCharCount(c.picture), c.chars) << c.picture;
}

// An entry whose parent is its own id is a root; x and y are relative to the parent otherwise.
CanvasEntry entry(int id, int parent, int x, int y) {
  CanvasEntry e;
  e.SYSID = id;
  e.PARENTSYSID = parent;
  e.XPOS = x;
  e.YPOS = y;
  return e;
}

TEST(ControlTree, ATreeThreeDeepIsShownInPreOrderAtAbsolutePlacesAndAnOrphanIsKeptAside) {
  designer::CanvasQueue PFT = designer::canvasQueue("PFT");
  designer::CanvasQueue PF = designer::canvasQueue("PF");
  // Children are added before their parents here, 31 ahead of 30, and 40 names a parent, 99, that
  // no entry has.
  for (const CanvasEntry& e :
       {entry(31, 30, 1, 1), entry(10, 10, 100, 200), entry(30, 10, 5, 5), entry(12, 11, 2, 2), entry(11, 10, 10, 20),
        entry(40, 99, 7, 7), entry(20, 20, 50, 60), entry(13, 10, 3, 3)}) {
    PFT.add(e);
  }
  designer::OrderControlTree(PFT, PF);
  std::vector<std::string> shown;
  for (const CanvasEntry& e : PF) {
    shown.push_back(std::to_string(e.SYSID) + "@" + std::to_string(e.XPOS) + "," + std::to_string(e.YPOS));
  }
  // Offsets add up along the parents: 12 lies at 100 + 10 + 2 across and 200 + 20 + 2 down.
  // Siblings come by ascending id, each followed by its own children.
  EXPECT_EQ(shown, (std::vector<std::string>{"10@100,200", "11@110,220", "12@112,222", "13@103,203", "30@105,205",
                                             "31@106,206", "20@50,60"}));
  // Entries placed in PF have left PFT, so the orphan alone remains there.
  ASSERT_EQ(PFT.records(), 1u);
  EXPECT_EQ(PFT.get(1)->SYSID, 40);
}

}  // namespace
