// Editing on the editor's page: picking, dragging, nudging and putting back a control; deleting,
// inserting and dropping controls; the view shift and the margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "reports/editor/page_geometry.h"
#include "reports/editor/rdftu_gdi.h"
#include "reports/editor/set_margins.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "tests/reports/editor/editor_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// Letter page, margins 1000: the printable area starts at (64, 64), 354 by 490 window units.
constexpr Rect kRegion{64, 64, 354, 490};

TEST(PageEditing, ADragStopsAtTheEdgeWithItsDescendantsAndEscPutsItBack) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body"),
                                  control(11, 10, 5, "F", 1000, 1000, 2000, 400, "", "Parent"),
                                  control(12, 11, 5, "F", 100, 100, 500, 200, "", "Child")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point parent = placeOf(page, "Parent");
  Point child = placeOf(page, "Child");
  ASSERT_EQ(parent, (Point{118, 118}));
  page.pointer(Event::MouseDown, kPageRegion, {150, 119});
  int toEdge = kRegion.x - parent.x;
  page.pointer(Event::MouseMove, kPageRegion, {150 + toEdge, 119});
  page.pointer(Event::MouseMove, kPageRegion, {150 + toEdge - 6, 119});  // beyond the edge: it stays
  page.pointer(Event::MouseUp, kPageRegion, {150 + toEdge - 6, 119});
  EXPECT_EQ(placeOf(page, "Parent"), (Point{kRegion.x, parent.y}));
  EXPECT_EQ(placeOf(page, "Child"), (Point{child.x + toEdge, child.y}));
  page.key(Key::Esc);
  EXPECT_EQ(placeOf(page, "Parent"), parent);
  EXPECT_EQ(placeOf(page, "Child"), child);
  // Esc with the button still held ends the drag: the next moves leave the control where it is.
  page.pointer(Event::MouseDown, kPageRegion, {150, 119});
  page.pointer(Event::MouseMove, kPageRegion, {170, 129});
  page.key(Key::Esc);
  page.pointer(Event::MouseMove, kPageRegion, {190, 139});
  page.pointer(Event::MouseUp, kPageRegion, {190, 139});
  EXPECT_EQ(placeOf(page, "Parent"), parent);
  EXPECT_EQ(placeOf(page, "Child"), child);
}

TEST(PageEditing, TheNearerCornerIsPickedSpaceSwitchesAndArrowsNudgeOnlyAHighlightedControl) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 1000, 1000, 2000, 400, "1FIL", "A"),
                                  control(12, 12, 5, "F", 1100, 1100, 2000, 400, "1FIL", "B")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point a = placeOf(page, "A");
  Point b = placeOf(page, "B");
  page.pointer(Event::MouseDown, kPageRegion, {b.x + 1, b.y + 1});
  page.pointer(Event::MouseMove, kPageRegion, {b.x + 11, b.y + 1});
  EXPECT_EQ(placeOf(page, "B"), (Point{b.x + 10, b.y}));
  page.key(Key::Space);
  page.pointer(Event::MouseMove, kPageRegion, {b.x + 21, b.y + 1});
  page.pointer(Event::MouseUp, kPageRegion, {b.x + 21, b.y + 1});
  EXPECT_EQ(placeOf(page, "A"), (Point{a.x + 10, a.y}));
  EXPECT_EQ(placeOf(page, "B"), (Point{b.x + 10, b.y}));
  page.key(Key::CtrlRight);
  EXPECT_EQ(placeOf(page, "A"), (Point{a.x + 15, a.y}));
  page.pointer(Event::MouseDown, kPageRegion, {400, 500});  // empty paper: nothing highlighted
  page.pointer(Event::MouseUp, kPageRegion, {400, 500});
  page.key(Key::Right);
  page.key(Key::Down);
  EXPECT_EQ(placeOf(page, "A"), (Point{a.x + 15, a.y}));
}

TEST(PageEditing, DeletingAParentTakesItsDescendantsTheBodyStaysAndTheSaveDeletesWhatWasStored) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 9000, "1FIL", "Body"),
                                  control(11, 10, 5, "F", 1000, 1000, 2000, 400, "", "Parent"),
                                  control(12, 11, 5, "F", 100, 100, 500, 200, "", "Child")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  page.pointer(Event::MouseDown, kPageRegion, {150, 119});
  page.pointer(Event::MouseUp, kPageRegion, {150, 119});
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Yes);
  page.key(Key::Delete);
  std::vector<ShownMessage> shown = ui.messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "DELETE FIELD");
  EXPECT_EQ(shown[0].default_button, Button::No);
  EXPECT_EQ(shown[1].caption, "DELETE PARENT");
  EXPECT_EQ(drawn(page, "Parent").type, ControlType::Prompt);  // gone
  EXPECT_EQ(drawn(page, "Child").type, ControlType::Prompt);
  // The body: its descendants go (none left), the body itself stays.
  page.pointer(Event::MouseDown, kPageRegion, {70, 70});
  page.pointer(Event::MouseUp, kPageRegion, {70, 70});
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Yes);
  page.key(Key::Delete);
  EXPECT_EQ(ui.messages().back().caption, "DELETE BODY");
  EXPECT_FALSE(drawn(page, "Body").hidden);
  page.press("?Save");
  std::vector<KErcfRecord> left = storedControls();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].SysID, 10);
}

TEST(PageEditing, InsertedAndDroppedControlsJoinTheBodyWhenOnItAndImageOrAStrangeDropAddNothing) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 3000, 6500, 3000, "1FIL", "Body")};
  const KErfsRecord sections[] = {section(30, 1, "Header")};
  KErflRecord date = fieldRecord(100, 1, 30, 1, "Date", 7);
  date.FieldPicture = "@s8";
  const KErflRecord fields[] = {date};
  Reports reports(kOrderTypes, formats, controls, sections, fields);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  // Image, then a constant off the body; the constant's dialog saved, then Exit.
  ui.answerPopup(1);
  ui.answerPopup(6);
  ui.answerPopup(7);
  ui.answerMessage(Button::Ok);
  page.pointer(Event::MouseDown, kPageRegion, {100, 80}, Key::MouseRight);
  EXPECT_EQ(ui.messages().back().text, "Make Image");
  HeadlessWindow constant = ui.window("Constant Properties");
  ui.answerPopup(1);
  constant.press("?Save");
  EXPECT_FALSE(constant.isOpen());
  // A field from the list dropped on the body, and a drop of no field.
  HeadlessWindow list = ui.window("Available Fields");
  list.expand("?List", 1);
  list.choose("?List", 2);
  list.drag("?List", page, kPageRegion, {100, 300});
  HeadlessWindow field = ui.window("Date Properties");
  EXPECT_EQ(rt::trim(field.value("?FieldNumber")), "7");
  field.press("?Save");
  page.press("?Save");
  std::vector<KErcfRecord> all = storedControls();
  ASSERT_EQ(all.size(), 3u);
  const KErcfRecord* dropped = storedNamed(all, "Date");
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->ParentSysid, 10);
  EXPECT_EQ(rt::clip(dropped->FIELDPICTURE.view()), "@s8");
  const KErcfRecord* inserted = storedNamed(all, "Constant");
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->ParentSysid, inserted->SysID);
  EXPECT_EQ(inserted->Level.clipped(), "F");
  EXPECT_EQ(inserted->XPOS, static_cast<std::int32_t>((100 - 64) * (6500.0 / 354)));
}

TEST(PageEditing, TheFieldMenusInsertAFieldOfTheSourceTypeAndQuitEndsThemAll) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErfsRecord sections[] = {section(30, 1, "Header")};
  const KErflRecord fields[] = {fieldRecord(100, 1, 30, 1, "Date", 7)};
  Reports reports(kOrderTypes, formats, {}, sections, fields);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  for (int item : {1, 3, 3, 3}) ui.answerPopup(item);  // Insert, Fields, "Header", "Date"
  page.pointer(Event::MouseDown, kPageRegion, {100, 80}, Key::MouseRight);
  std::vector<std::vector<PopupItem>> menus = ui.popups();
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(menus[2][3].text, "Header");
  EXPECT_EQ(menus[3][3].text, "Date");
  ui.answerPopup(2);  // Quit in the field menu that opens again
  ui.window("Date Properties").press("?Save");
  EXPECT_EQ(ui.popups().size(), 5u);
  page.press("?Save");
  std::vector<KErcfRecord> all = storedControls();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].FieldNumber, 7);
  EXPECT_EQ(all[0].FieldType.clipped(), "Variable");
}

// The field lists of the page were read when the report opened. Another station then deletes
// "Total" and adds "Tax", which takes its Sys ID: "Total" dropped from the field list, or chosen in
// the field menu, inserts nothing, and never "Tax".
TEST(PageEditing, AFieldDeletedElsewhereAndReplacedUnderItsSysIdIsNeitherDroppedNorInserted) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErfsRecord sections[] = {section(30, 1, "Header")};
  const KErflRecord fields[] = {fieldRecord(100, 1, 30, 1, "Date", 7), fieldRecord(101, 1, 30, 2, "Total", 8)};
  Reports reports(kOrderTypes, formats, {}, sections, fields);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  fixture::replaceElsewhere(KErflDecl, RFL_K__, fields[1], fieldRecord(101, 1, 30, 2, "Tax", 9));
  HeadlessWindow list = ui.window("Available Fields");
  list.expand("?List", 1);
  list.choose("?List", 3);
  list.drag("?List", page, kPageRegion, {100, 300});
  for (int item : {1, 3, 3, 4}) ui.answerPopup(item);  // Insert, Fields, "Header", "Total"
  ui.answerPopup(2);                                   // Quit in the field menu that opens again
  page.pointer(Event::MouseDown, kPageRegion, {100, 80}, Key::MouseRight);
  EXPECT_EQ(ui.popups().back()[4].text, "Total");
  EXPECT_TRUE(ui.messages().empty());
  for (const WindowState& w : ui.windows()) EXPECT_FALSE(w.props.caption.ends_with(" Properties")) << w.props.caption;
  page.press("?Save");
  EXPECT_TRUE(storedControls().empty());
}

TEST(PageEditing, AfterDownADraggedControlIsStoredWhereItWasDropped) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 1000, 1000, 2000, 400, "1FIL", "A")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point a = placeOf(page, "A");
  page.press("?Down");
  Point shifted = placeOf(page, "A");
  EXPECT_EQ(shifted, (Point{a.x, a.y + 50}));
  page.pointer(Event::MouseDown, kPageRegion, {shifted.x + 1, shifted.y + 1});
  page.pointer(Event::MouseMove, kPageRegion, {shifted.x + 21, shifted.y + 31});
  page.pointer(Event::MouseUp, kPageRegion, {shifted.x + 21, shifted.y + 31});
  page.press("?Save");
  ui.answerMessage(Button::No);
  page.press("?Open");
  openFirstReport(ui);
  Point reopened = placeOf(page, "A");  // within the truncation of the two conversions
  EXPECT_NEAR(reopened.x, a.x + 20, 1);
  EXPECT_NEAR(reopened.y, a.y + 30, 1);
}

TEST(PageEditing, MarginsMoveTheControlsOnlyWithTheirFlagsAndAPageWithoutRoomIsRefused) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 1000, 1000, 2000, 400, "1FIL", "A")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point a = placeOf(page, "A");
  auto margins = [&] {
    ui.answerPopup(7);
    page.pointer(Event::MouseDown, kPageRegion, {400, 500}, Key::MouseRight);
    return ui.window("Margins");
  };
  HeadlessWindow dialog = margins();                 // Cancel after typing, and OK unchanged, change nothing
  std::vector<PopupItem> menu = ui.popups().back();  // nothing highlighted: no control entries
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[2].text, "Page View");
  ASSERT_EQ(menu[2].items.size(), 5u);
  EXPECT_TRUE(menu[2].items[4].checked);  // "All Pages" until another view is chosen
  EXPECT_EQ(menu[3].number, 7);
  dialog.type("?XPAGE:N:MARGINL", "2000");
  dialog.press("?Cancel");
  margins().press("?OK");
  EXPECT_EQ(placeOf(page, "A"), a);
  dialog = margins();
  dialog.type("?XPAGE:N:MARGINL", "5000");
  dialog.type("?XPAGE:N:MARGINR", "4000");
  ui.answerMessage(Button::Ok);
  dialog.press("?OK");
  EXPECT_EQ(ui.messages().back().caption, "MARGINS");
  EXPECT_TRUE(dialog.isOpen());
  dialog.type("?XPAGE:N:MARGINR", "1000");
  dialog.type("?XPAGE:N:MARGINL", "2000");  // the control keeps its place on the paper
  dialog.press("?OK");
  EXPECT_NEAR(placeOf(page, "A").x, a.x, 1);
  dialog = margins();
  dialog.type("?XPAGE:N:MARGINT", "2000");
  dialog.press("?XPAGE:A:MARGINTM");  // the control moves down with the top margin
  dialog.press("?OK");
  EXPECT_NEAR(placeOf(page, "A").y, a.y + 55, 1);
  page.press("?Save");
  const KErdfRecord header = stored<KErdfRecord>(KErdfDecl, RDF_K__).at(0);
  EXPECT_EQ(header.LEFTMARGIN, 2000);
  EXPECT_EQ(header.TOPMARGIN, 2000);
  const KErcfRecord stayed = storedControls().at(0);
  EXPECT_EQ(stayed.XPOS, 0);
  EXPECT_EQ(stayed.YPOS, 1000);
}

// The highlight box, the seventh of the page controls.
ControlState highlightBox(const HeadlessWindow& page) { return createdControls(page).at(6); }

// A left click at `at` on the page control `use`.
void click(HeadlessWindow& page, std::string_view use, Point at) {
  page.pointer(Event::MouseDown, use, at);
  page.pointer(Event::MouseUp, use, at);
}

// The use name of the region under the whole page.
constexpr std::string_view kWholePage = "?Page";

// Where a user's press at `at` lands on the page: the drop region over the printable area, else
// the region under the whole page; empty where neither lies (beside the page, or on a button).
std::string_view pressedRegion(const HeadlessWindow& page, Point at) {
  for (std::string_view use : {kPageRegion, kWholePage}) {
    Rect r = page.control(use).at;
    if (r.x <= at.x && at.x < r.x + r.width && r.y <= at.y && at.y < r.y + r.height) return use;
  }
  return {};
}

// A pointer event where the user gives it: on the region the point lies on.
void pointerAt(HeadlessWindow& page, int event, Point at, int button = Key::MouseLeft) {
  std::string_view use = pressedRegion(page, at);
  ASSERT_FALSE(use.empty()) << "nothing takes the pointer at " << at.x << "," << at.y;
  page.pointer(event, use, at, button);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(PageEditing, AControlInTheMarginIsPickedAndADragEndingInThePrintableAreaBringsItThere) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 0, 1000, 1000, 200, "1FIL", "Edge")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ui.answerPopup(7);
  page.pointer(Event::MouseDown, kPageRegion, {400, 500}, Key::MouseRight);
  HeadlessWindow margins = ui.window("Margins");
  margins.type("?XPAGE:N:MARGINL", "3000");  // the field keeps its place on the paper, now in the margin
  margins.press("?OK");
  Rect region = createdControls(page).at(4).at;
  Point edge = placeOf(page, "Edge");
  ASSERT_LT(edge.x + 20, region.x);
  click(page, kWholePage, {edge.x + 1, edge.y + 1});
  EXPECT_FALSE(highlightBox(page).hidden);
  EXPECT_EQ(highlightBox(page).at, drawn(page, "Edge").at);
  // It follows the pointer in the margin too, towards the printable area; released there, it
  // stands where the pointer put it.
  page.pointer(Event::MouseDown, kWholePage, {edge.x + 1, edge.y + 1});
  page.pointer(Event::MouseMove, kWholePage, {edge.x + 11, edge.y + 1});
  EXPECT_EQ(placeOf(page, "Edge"), (Point{edge.x + 10, edge.y}));
  page.pointer(Event::MouseMove, kWholePage, {edge.x - 5, edge.y + 1});  // no further out than it stood
  EXPECT_EQ(placeOf(page, "Edge"), edge);
  page.pointer(Event::MouseMove, kWholePage, {region.x + 15, edge.y + 1});
  page.pointer(Event::MouseUp, kWholePage, {region.x + 15, edge.y + 1});
  Point brought{region.x + 14, edge.y};
  EXPECT_EQ(placeOf(page, "Edge"), brought);
  // Out of the printable area it does not go again, neither by the pointer (it stops at the edge)
  // nor by a key.
  page.pointer(Event::MouseDown, kPageRegion, {brought.x + 1, brought.y + 1});
  page.pointer(Event::MouseMove, kPageRegion, {edge.x + 1, edge.y + 1});
  page.pointer(Event::MouseUp, kPageRegion, {edge.x + 1, edge.y + 1});
  EXPECT_EQ(placeOf(page, "Edge"), (Point{region.x, edge.y}));
  for (int i = 0; i < 3; ++i) page.key(Key::CtrlLeft);
  EXPECT_EQ(placeOf(page, "Edge"), (Point{region.x, edge.y}));
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Yes);
  page.key(Key::Delete);
  EXPECT_EQ(drawn(page, "Edge").type, ControlType::Prompt);
  page.press("?Save");
  EXPECT_TRUE(storedControls().empty());
}

// A field of the body left in the margin when the left margin grew without "move", pressed there
// and released in the body in one move: with one move between, or with none (a release is where
// the pointer ended), it comes where the pointer put it, and the save stores it there.
TEST(PageEditing, AFieldInTheMarginPressedAndReleasedInTheBodyInOneMoveComesThere) {
  struct Way {
    std::string how;
    bool moveBetween;
  };
  for (const Way& way : {Way{"one move", true}, Way{"release only", false}}) {
    SCOPED_TRACE(way.how);
    const KErdfRecord formats[] = {letter(5, 1, "Order")};
    const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                    control(11, 10, 5, "F", 100, 500, 1000, 200, "", "Edge")};
    Reports reports(kOrderTypes, formats, controls);
    Headless ui(editor::RDFtuGDI);
    openFirstReport(ui);
    HeadlessWindow page = pageWindow(ui);
    ui.answerPopup(7);
    page.pointer(Event::MouseDown, kPageRegion, {400, 500}, Key::MouseRight);
    HeadlessWindow margins = ui.window("Margins");
    margins.type("?XPAGE:N:MARGINL", "3000");
    margins.press("?OK");
    Rect region = createdControls(page).at(4).at;
    Point edge = placeOf(page, "Edge");
    ASSERT_LT(edge.x + 20, region.x);
    Point to{region.x + 40, edge.y + 31};
    page.pointer(Event::MouseDown, kWholePage, {edge.x + 1, edge.y + 1});
    if (way.moveBetween) page.pointer(Event::MouseMove, kPageRegion, to);
    page.pointer(Event::MouseUp, kPageRegion, to);
    Point brought{to.x - 1, to.y - 1};
    EXPECT_EQ(placeOf(page, "Edge"), brought);
    page.press("?Save");
    editor::PageGeometry g = editor::layOutPage(
        {.HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 1000, .MARGINB = 1000, .MARGINL = 3000, .MARGINR = 1000}, {0, 0});
    std::vector<KErcfRecord> all = storedControls();
    const KErcfRecord* stored = storedNamed(all, "Edge");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->XPOS, 100 + editor::storedDistance(brought.x - edge.x, g.scaleX));
    EXPECT_EQ(stored->YPOS, 500 + editor::storedDistance(brought.y - edge.y, g.scaleY));
  }
}

TEST(PageEditing, EscAfterANudgePutsAControlBackIntoTheMarginAndNothingIsStored) {
  KErdfRecord wideLeft = letter(5, 1, "Order");
  wideLeft.LEFTMARGIN = 3000;
  const KErdfRecord formats[] = {wideLeft};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", -1500, 1000, 1000, 200, "1FIL", "In the margin")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point at = placeOf(page, "In the margin");
  ASSERT_LT(at.x + 20, createdControls(page).at(4).at.x);
  pointerAt(page, Event::MouseDown, {at.x + 1, at.y + 1});
  pointerAt(page, Event::MouseUp, {at.x + 1, at.y + 1});
  page.key(Key::CtrlRight);  // towards the printable area
  page.key(Key::Down);
  EXPECT_EQ(placeOf(page, "In the margin"), (Point{at.x + 5, at.y + 1}));
  page.key(Key::Esc);
  EXPECT_EQ(placeOf(page, "In the margin"), at);
  page.press("?Save");
  ASSERT_EQ(storedControls().size(), 1u);
  EXPECT_EQ(storedControls()[0].XPOS, -1500);
  EXPECT_EQ(storedControls()[0].YPOS, 1000);
}

// A 30000-wide report, then a letter-size one, opened or made with New: the window takes the
// letter page's width again, its buttons right of the paper, the focus on its first button.
TEST(PageEditing, AfterAWideReportALetterReportOpensInAWindowOfItsOwnWidth) {
  for (bool made : {false, true}) {
    SCOPED_TRACE(made ? "made with New" : "opened");
    KErdfRecord wide = letter(5, 1, "Wide", "WI");
    wide.PAGEWIDTH = 30000;
    const KErdfRecord formats[] = {wide, letter(6, 1, "Letter", "LE")};
    Reports reports(kOrderTypes, formats);
    Headless ui(editor::RDFtuGDI);
    HeadlessWindow page = pageWindow(ui);
    chooseRow(ui.window("Select a Report"), "Letter");
    ui.window("Select a Report").press("?Select");
    const int letterWidth = page.state().props.at.width;
    ui.answerMessage(Button::No);  // "SAVE REPORT"
    page.press("?Open");
    chooseRow(ui.window("Select a Report"), "Wide");
    ui.window("Select a Report").press("?Select");
    ASSERT_GT(page.state().props.at.width, 1600);
    page.key(Key::Tab);
    ui.answerMessage(Button::No);
    page.press("?Open");
    HeadlessWindow picker = ui.window("Select a Report");
    if (made) {
      picker.press("?New");
      HeadlessWindow form = ui.window("New Report Header");
      form.type("?RDF:RDFCode", "NE");
      form.type("?RDF:ReportName", "New letter");
      form.press("?OK");
    } else {
      chooseRow(picker, "Letter");
      picker.press("?Select");
    }
    Rect window = page.state().props.at;
    Rect paper = createdControls(page).at(2).at;
    EXPECT_EQ(window.width, letterWidth);
    for (std::string_view button : {"?Open", "?Save", "?Up", "?Down"}) {
      Rect r = page.control(button).at;
      EXPECT_GT(r.x, paper.x + paper.width) << button;
      EXPECT_LE(r.x + r.width, window.width) << button;
    }
    EXPECT_EQ(page.state().props.focus, page.control("?Open").number);
  }
}

TEST(PageEditing, OnAPage11000WideAControlInTheRightMarginIsPressedDraggedAndOpenedAndTheButtonsStayOffThePaper) {
  KErdfRecord wide = letter(5, 1, "Order");
  wide.PAGEWIDTH = 11000;
  const KErdfRecord formats[] = {wide};
  // The printable area is 9000 across: the field stands in the right margin.
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 9200, 1000, 600, 200, "1FIL", "Right")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Rect paper = createdControls(page).at(2).at;
  Rect region = createdControls(page).at(4).at;
  Rect window = page.state().props.at;
  for (std::string_view button : {"?Open", "?Save", "?Up", "?Down"}) {
    Rect r = page.control(button).at;
    EXPECT_FALSE(overlap(r, paper)) << button;
    EXPECT_FALSE(overlap(r, page.control(kWholePage).at)) << button;  // a press on it reaches it
    EXPECT_LE(r.x + r.width, window.width) << button;                 // and it is in sight
  }
  Point right = placeOf(page, "Right");
  ASSERT_GT(right.x, region.x + region.width);
  // Pressed: highlighted, and dragged by its whole way into the printable area.
  pointerAt(page, Event::MouseDown, {right.x + 1, right.y + 1});
  EXPECT_EQ(highlightBox(page).at, drawn(page, "Right").at);
  pointerAt(page, Event::MouseMove, {right.x - 99, right.y + 1});
  pointerAt(page, Event::MouseUp, {right.x - 99, right.y + 1});
  EXPECT_EQ(placeOf(page, "Right"), (Point{right.x - 100, right.y}));
  page.key(Key::Esc);
  EXPECT_EQ(placeOf(page, "Right"), right);
  // Opened from the page menu on it.
  ui.answerPopup(8);  // Properties
  pointerAt(page, Event::MouseDown, {right.x + 1, right.y + 1}, Key::MouseRight);
  HeadlessWindow properties = ui.window("Right Properties");
  properties.press("?Save");
  EXPECT_FALSE(properties.isOpen());
  EXPECT_EQ(placeOf(page, "Right"), right);
}

TEST(PageEditing, TheBodyMarkerGoesWithABodyAnotherStationDeleted) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                  control(11, 11, 5, "F", 1000, 500, 1000, 200, "1FIL", "Title")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  auto bodyMarker = [&] { return createdControls(page).at(5); };
  EXPECT_FALSE(bodyMarker().hidden);
  EXPECT_EQ(bodyMarker().at, drawn(page, "Body").at);
  {
    KErcfRecord record;
    rt::Table elsewhere(KErcfDecl, record);  // another station's table
    elsewhere.open();
    record.SysID = 10;
    elsewhere.get(RCF_K__);
    ASSERT_EQ(rt::errorCode(), 0);
    elsewhere.erase();
    elsewhere.close();
  }
  ui.answerMessage(Button::Ok);  // "FIELDS NOT SAVED"
  page.press("?Save");
  EXPECT_EQ(ui.messages().back().caption, "FIELDS NOT SAVED");
  EXPECT_EQ(drawn(page, "Body").type, ControlType::Prompt);  // off the page
  EXPECT_TRUE(bodyMarker().hidden);
  // Nor does it come back with a view chosen again.
  ui.answerPopup(6);  // "All Pages"
  page.pointer(Event::MouseDown, kPageRegion, {400, 500}, Key::MouseRight);
  EXPECT_TRUE(bodyMarker().hidden);
  EXPECT_FALSE(drawn(page, "Title").hidden);
}

TEST(PageEditing, AnInsertedLineIsALineAndAControlOfNoHeightIsHitTwoUnitsAboveAndBelow) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 4000, 6000, 1000, 0, "1FIL", "Flat")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ui.answerPopup(1);  // Insert, Line
  ui.answerPopup(5);
  page.pointer(Event::MouseDown, kPageRegion, {200, 400}, Key::MouseRight);
  ui.answerPopup(1);  // Exit, once its dialog is saved
  ui.window("Line Properties").press("?Save");
  ControlState line = drawn(page, "Line");
  ASSERT_EQ(line.type, ControlType::Line);
  Point at{line.at.x, line.at.y};
  struct Case {
    Point where;
    bool hit;
  };
  Point flat = placeOf(page, "Flat");
  for (const Case& c : {Case{{at.x + 25, at.y + 2}, true}, Case{{at.x + 25, at.y - 2}, true},
                        Case{{at.x + 25, at.y + 3}, false}, Case{{flat.x + 10, flat.y - 2}, true},
                        Case{{flat.x + 10, flat.y + 2}, true}, Case{{flat.x + 10, flat.y + 3}, false}}) {
    click(page, kPageRegion, c.where);
    EXPECT_EQ(!highlightBox(page).hidden, c.hit) << c.where.x << "," << c.where.y;
  }
  click(page, kPageRegion, {at.x + 25, at.y + 1});
  EXPECT_EQ(highlightBox(page).at, (Rect{at.x - 2, at.y - 2, line.at.width + 4, 5}));
  page.press("?Save");
  std::vector<KErcfRecord> all = storedControls();
  const KErcfRecord* stored = storedNamed(all, "Line");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Level.clipped(), "L");
  EXPECT_EQ(stored->HEIGHT, 0);
}

TEST(PageEditing, AControlTheViewHidesIsNoLongerHighlightedNorMovedNorDeleted) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(11, 11, 5, "F", 1000, 1000, 2000, 400, "1", "One page only")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  Point shown = placeOf(page, "One page only");
  ui.answerPopup(3);  // "First Page Only", chosen on the control itself
  page.pointer(Event::MouseDown, kPageRegion, {shown.x + 1, shown.y + 1}, Key::MouseRight);
  EXPECT_TRUE(drawn(page, "One page only").hidden);
  EXPECT_TRUE(highlightBox(page).hidden);
  page.key(Key::Right);
  page.key(Key::Delete);
  EXPECT_TRUE(ui.messages().empty());
  ui.answerPopup(6);  // "All Pages"
  page.pointer(Event::MouseDown, kPageRegion, {400, 500}, Key::MouseRight);
  EXPECT_EQ(placeOf(page, "One page only"), shown);
  EXPECT_FALSE(drawn(page, "One page only").hidden);
}

TEST(PageEditing, MarginsThatLeaveNoRoomAreShownWithoutThemButAnInsertedControlIsStoredFromThem) {
  KErdfRecord crowded = letter(5, 1, "Order");
  crowded.LEFTMARGIN = crowded.RIGHTMARGIN = 5000;  // as typed in the designer's format form
  const KErdfRecord formats[] = {crowded};
  Reports reports(kOrderTypes, formats);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ui.answerPopup(1);  // Insert, Constant
  ui.answerPopup(7);
  page.pointer(Event::MouseDown, kPageRegion, {100, 80}, Key::MouseRight);
  ui.answerPopup(1);
  ui.window("Constant Properties").press("?Save");
  page.press("?Save");
  const KErcfRecord stored = storedControls().at(0);
  // From where the left margin puts the printable area on the paper (10 + 5000 thousandths), not
  // from the paper's edge where the page shows it.
  EXPECT_NEAR(stored.XPOS, (100 - 10) / 0.0545 - 5000, 20);
}

TEST(Margins, ANegativeMarginOrAPrintableAreaUnderATenthOfAnInchIsRefused) {
  struct Case {
    const char* use;
    const char* value;
    bool accepted;
  };
  for (const Case& c : {Case{"?XPAGE:N:MARGINL", "7401", false}, Case{"?XPAGE:N:MARGINR", "7400", true},
                        Case{"?XPAGE:N:MARGINB", "9901", false}, Case{"?XPAGE:N:MARGINT", "9900", true},
                        Case{"?XPAGE:N:MARGINT", "-2000", false}, Case{"?XPAGE:N:MARGINB", "-1", false},
                        Case{"?XPAGE:N:MARGINL", "-2000", false}, Case{"?XPAGE:N:MARGINR", "-2000", false},
                        Case{"?XPAGE:N:MARGINL", "0", true}}) {
    editor::PageRecord record;
    record.C = {.HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 1000, .MARGINB = 1000, .MARGINL = 1000, .MARGINR = 1000};
    Headless ui([&] { editor::SetMargins(record); });
    HeadlessWindow dialog = ui.window("Margins");
    dialog.type(c.use, c.value);
    if (!c.accepted) ui.answerMessage(Button::Ok);
    dialog.press("?OK");
    EXPECT_EQ(dialog.isOpen(), !c.accepted) << c.use << " " << c.value;
    EXPECT_EQ(ui.messages().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(ui.messages()[0].caption, "MARGINS");
      bool negative = c.value[0] == '-';
      EXPECT_EQ(ui.messages()[0].text,
                negative ? "A margin cannot be less than 0." : "These margins leave no printable area on the page.");
      if (negative) {
        EXPECT_EQ(dialog.state().props.focus, dialog.control(c.use).number) << c.use;
      }
    }
    if (dialog.isOpen()) dialog.press("?Cancel");
    ui.waitIdle();
    EXPECT_EQ(record.A.MARGINSET, c.accepted ? 1 : 0);
  }
}

}  // namespace
