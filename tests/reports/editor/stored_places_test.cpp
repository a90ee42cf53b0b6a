// What moving controls on the editor's page stores: the distance moved, converted once and rounded,
// carried onto the stored place; nothing for a control moved back, nudged back or put back with Esc,
// nor for the view shift, nor for a control that only followed its parent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reports/editor/page_geometry.h"
#include "reports/editor/rdftu_gdi.h"
#include "tests/reports/editor/editor_test_support.h"

namespace {

using namespace rt::ui;
using namespace editortest;

const KErdfRecord kFormats[] = {letter(5, 1, "Order")};
// A body with a field, a sibling and a loop that holds a grandchild.
const KErcfRecord kControls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                 control(11, 10, 5, "F", 1000, 500, 2000, 400, "", "Child"),
                                 control(12, 10, 5, "F", 2345, 1500, 1000, 200, "", "Sibling"),
                                 control(13, 10, 5, "BC", 300, 3000, 3000, 1000, "", "Loop"),
                                 control(14, 13, 5, "F", 50, 222, 1000, 200, "", "Grandchild")};

std::string bytesOf(const KErcfRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

std::vector<std::string> storedBytes() {
  std::vector<std::string> all;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) all.push_back(bytesOf(r));
  return all;
}

std::vector<std::string> fixtureBytes() {
  std::vector<std::string> all;
  for (const KErcfRecord& r : kControls) all.push_back(bytesOf(r));
  return all;
}

// A drag with the left button from `from` through `by` and on to `to`.
void drag(HeadlessWindow& page, Point from, Point by, Point to) {
  page.pointer(Event::MouseDown, kPageRegion, from);
  page.pointer(Event::MouseMove, kPageRegion, by);
  page.pointer(Event::MouseMove, kPageRegion, to);
  page.pointer(Event::MouseUp, kPageRegion, to);
}

Point offset(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

TEST(StoredPlaces, FiveSessionsOfMovingBackNudgingBackAndEscLeaveEveryRecordAsItWas) {
  Reports reports(kOrderTypes, kFormats, kControls);
  Headless ui(editor::RDFtuGDI);
  for (int session = 1; session <= 5; ++session) {
    if (session > 1) {
      ui.answerMessage(Button::No);  // "SAVE REPORT": saved already
      pageWindow(ui).press("?Open");
    }
    openFirstReport(ui);
    HeadlessWindow page = pageWindow(ui);
    Point body = placeOf(page, "Body");
    Point child = placeOf(page, "Child");
    Point inBody = offset(body, 300, 340);  // on the body alone
    drag(page, inBody, offset(inBody, 0, 20), inBody);
    drag(page, offset(child, 1, 1), offset(child, 1, 1), offset(child, 1, 1));  // a click: highlighted
    for (int key : {Key::Right, Key::Left, Key::CtrlDown, Key::CtrlUp}) page.key(key);
    Point grandchild = placeOf(page, "Grandchild");
    drag(page, offset(grandchild, 1, 1), offset(grandchild, 9, 4), offset(grandchild, 16, 10));
    page.key(Key::Esc);
    EXPECT_EQ(placeOf(page, "Body"), body);
    EXPECT_EQ(placeOf(page, "Child"), child);
    EXPECT_EQ(placeOf(page, "Grandchild"), grandchild);
    page.press("?Save");
    EXPECT_EQ(ui.messages().size(), static_cast<std::size_t>(session - 1));  // only "SAVE REPORT"
    EXPECT_EQ(storedBytes(), fixtureBytes()) << "session " << session;
  }
}

TEST(StoredPlaces, ADragStoresTheRoundedDistanceAcrossAViewShiftAndTheFollowersStayByteForByte) {
  Reports reports(kOrderTypes, kFormats, kControls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point child = placeOf(page, "Child");
  drag(page, offset(child, 1, 1), offset(child, 4, 2), offset(child, 8, 4));  // by (7, 3)
  page.press("?Down");
  child = placeOf(page, "Child");
  drag(page, offset(child, 1, 1), offset(child, 3, -2), offset(child, 5, -7));  // by (4, -8)
  page.press("?Up");
  Point loop = placeOf(page, "Loop");
  Point onLoop = offset(loop, 120, 40);  // on the loop, off its grandchild
  drag(page, onLoop, onLoop, offset(onLoop, 5, 2));
  page.press("?Save");
  editor::PageSize letterPage{
      .HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 1000, .MARGINB = 1000, .MARGINL = 1000, .MARGINR = 1000};
  editor::PageGeometry g = editor::layOutPage(letterPage, {0, 0});
  auto carried = [](int units, double scale) { return static_cast<std::int32_t>(std::lround(units * scale)); };
  std::vector<KErcfRecord> after = editortest::stored<KErcfRecord>(KErcfDecl, RCF_K__);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[1].XPOS, 1000 + carried(11, g.scaleX));  // 202: truncating would give 201
  EXPECT_EQ(after[1].YPOS, 500 + carried(-5, g.scaleY));   // -92: truncating would give -91
  EXPECT_EQ(after[3].XPOS, 300 + carried(5, g.scaleX));
  EXPECT_EQ(after[3].YPOS, 3000 + carried(2, g.scaleY));
  for (std::size_t i : {0u, 2u, 4u}) EXPECT_EQ(bytesOf(after[i]), bytesOf(kControls[i])) << kControls[i].SysID;
  KErcfRecord moved = kControls[1];
  moved.XPOS = after[1].XPOS;
  moved.YPOS = after[1].YPOS;
  EXPECT_EQ(bytesOf(after[1]), bytesOf(moved));  // nothing else of it changed
}

// A body that sticks out below the printable area, pressed on its part outside it; the pointer goes
// a little further out, into the area and back to the press point before the release. Ten such
// sessions, each opened and saved, store nothing: the body stands at the press point's place.
TEST(StoredPlaces, TenSessionsOfADragOutInAndBackOnABodyStickingOutStoreNothing) {
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 8000, "1FIL", "Body")};
  Reports reports(kOrderTypes, kFormats, controls);
  const std::string before = bytesOf(controls[0]);
  Headless ui(editor::RDFtuGDI);
  for (int session = 1; session <= 10; ++session) {
    if (session > 1) {
      ui.answerMessage(Button::No);  // "SAVE REPORT": saved already
      pageWindow(ui).press("?Open");
    }
    openFirstReport(ui);
    HeadlessWindow page = pageWindow(ui);
    Rect body = drawn(page, "Body").at;
    Rect area = page.control(kPageRegion).at;
    Point press{body.x + 100, body.y + body.height - 2};
    ASSERT_GT(press.y, area.y + area.height - 1) << "pressed outside the printable area";
    page.pointer(Event::MouseDown, "?Page", press);
    for (Point at : {offset(press, 0, 3), offset(press, 2, -12), offset(press, -1, -30), press}) {
      page.pointer(Event::MouseMove, "?Page", at);
    }
    page.pointer(Event::MouseUp, "?Page", press);
    EXPECT_EQ(drawn(page, "Body").at, body) << "session " << session;
    page.press("?Save");
    std::vector<std::string> after = storedBytes();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], before) << "session " << session;
  }
}

}  // namespace
