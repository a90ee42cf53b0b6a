// The editor's page window: a report laid out and loaded onto the page, the page-view filter,
// what loads despite a broken tree, and the field list beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/editor/page.h"
#include "reports/editor/page_geometry.h"
#include "reports/editor/rdftu_gdi.h"
#include "runtime/base/text.h"
#include "tests/reports/editor/editor_test_support.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// Report types 1 and 2 are the numbers that the formats, sections and fields in these tests refer
// to.
const KErftRecord kOrderAndInvoiceTypes[] = {fileType(1, "ORD", "Orders"), fileType(2, "INV", "Invoices")};

// Runs the editor's own layout on a letter page with margins of 1000, so the expected places
// follow its scale and origin instead of being fixed numbers.
editor::PageGeometry letterPage() {
  editor::PageSize page{
      .HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 1000, .MARGINB = 1000, .MARGINL = 1000, .MARGINR = 1000};
  return editor::layOutPage(page, {0, 0});
}

// Divides by the scale, adds the page origin, and cuts the sum to a whole number instead of
// rounding it. It knows nothing of parents, so callers pass a place already summed over the tree.
Point onPage(std::int32_t x, std::int32_t y) {
  editor::PageGeometry g = letterPage();
  return {static_cast<int>(x / g.scaleX + g.origin.x), static_cast<int>(y / g.scaleY + g.origin.y)};
}

TEST(PageWindow, DrawsTheTreeAtAbsolutePlacesGroupsWithoutTheirMembersAndLinesAndBoxesAsSuch) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  KErcfRecord group = control(13, 10, 5, "G", 400, 500, 1000, 200, "", "Grp");
  group.FIELDPICTURE = "@s5";
  // The second argument is the parent. Body 10 names itself, which makes it top level; Loop 11 and
  // the group 13 sit in it, Deep 12 sits in Loop, and Member 14 in the group. Places are relative
  // to the parent.
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                  control(11, 10, 5, "BC", 100, 200, 3000, 1000, "", "Loop"),
                                  control(12, 11, 5, "F", 50, 30, 1000, 200, "", "Deep"),
                                  group,
                                  control(14, 13, 5, "F", 10, 10, 500, 200, "", "Member"),
                                  control(15, 10, 5, "L", 0, 3000, 2000, 0, "", "Rule"),
                                  control(16, 10, 5, "X", 0, 4000, 2000, 500, "", "Frame")};
  Reports reports(kOrderAndInvoiceTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ControlState deep = drawn(page, "Deep");
  // The offsets add up through both parents: 0 + 100 + 50 = 150 across and 1125 + 200 + 30 = 1355
  // down.
  EXPECT_EQ((Point{deep.at.x, deep.at.y}), onPage(150, 1355));
  EXPECT_FALSE(deep.hidden);
  EXPECT_EQ(drawn(page, "$$$$$").type, ControlType::String);   // the group shows a sample of its picture
  EXPECT_EQ(drawn(page, "Member").type, ControlType::Prompt);  // not drawn
  EXPECT_EQ(drawn(page, "Rule").type, ControlType::Line);
  EXPECT_EQ(drawn(page, "Frame").type, ControlType::Box);
  ControlState title = drawn(page, "> Order <");
  EXPECT_EQ(title.align, Align::Centre);
  EXPECT_EQ(title.font.colour, 0xFFFFFF);
  EXPECT_FALSE(title.hidden);
  // The title lies one unit inside the outer page control, which the next test finds 483 wide: 483
  // - 2 = 481.
  EXPECT_EQ(title.at, (Rect{1, 1, 481, 8}));
}

TEST(PageWindow, AReportWithoutControlsShowsThePageAndAPageOfNoSizeIsLaidOutAsLetter) {
  KErdfRecord empty = letter(5, 1, "Blank");
  // Zero height and width call for the fallback size. The side margins are too large for it as
  // well: 8500 - 5000 - 5000 is -1500, so the layout has to drop them to get a usable frame.
  empty.PAGEHEIGHT = 0;
  empty.PAGEWIDTH = 0;
  empty.LEFTMARGIN = empty.RIGHTMARGIN = 5000;  // nothing left between them
  const KErdfRecord formats[] = {empty};
  Reports reports(kOrderAndInvoiceTypes, formats);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  std::vector<ControlState> created = createdControls(pageWindow(ui));
  // A wrong count ends the test here, because the checks below index into the list and rely on the
  // order in which the page creates its controls.
  ASSERT_EQ(created.size(), 7u);  // the page controls only
  EXPECT_EQ(created[0].at, (Rect{0, 0, 483, 619}));
  EXPECT_EQ(created[3].at.width, 465);  // the margin frame: no margins across
  EXPECT_EQ(created[1].text, "> Blank <");
}

TEST(PageWindow, AParentCycleLoadsEachControlOfItTopLevel) {
  const KErdfRecord formats[] = {letter(5, 1, "Looped")};
  // A and B name each other as parent, so following parents upwards from either would never reach
  // a top level. Each is expected at its own coordinates, with no offset from the other.
  const KErcfRecord controls[] = {control(20, 21, 5, "F", 100, 100, 1000, 200, "1FIL", "A"),
                                  control(21, 20, 5, "F", 300, 300, 1000, 200, "1FIL", "B"),
                                  control(22, 99, 6, "F", 500, 500, 1000, 200, "1FIL", "Other report")};
  Reports reports(kOrderAndInvoiceTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  openFirstReport(ui);
  HeadlessWindow page = pageWindow(ui);
  ControlState a = drawn(page, "A");
  EXPECT_EQ((Point{a.at.x, a.at.y}), onPage(100, 100));
  EXPECT_FALSE(a.hidden);
  EXPECT_EQ((Point{drawn(page, "B").at.x, drawn(page, "B").at.y}), onPage(300, 300));
}

TEST(PageWindow, TheFilterShowsTheControlsWhoseTopLevelPageTypeHoldsOneOfItsLetters) {
  const KErdfRecord formats[] = {letter(5, 1, "Pages")};
  // The ninth argument is the page type. Each child has a page type that would give the opposite
  // result from its top-level ancestor's, so a filter that looked at the child's own letters would
  // fail both ways.
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 0, 6500, 6000, "1FIL", "Body"),
                                  control(11, 10, 5, "F", 0, 0, 1000, 200, "   L", "Under the body"),
                                  control(12, 12, 5, "F", 0, 0, 1000, 200, "   L", "Last only"),
                                  control(13, 12, 5, "F", 0, 0, 1000, 200, "1FIL", "Under last only")};
  Reports reports(kOrderAndInvoiceTypes, formats, controls);
  // Drives the page directly, without the report picker. The control file is open before
  // loadControls and the filter is applied to controls already loaded; the accept loop then keeps
  // the window alive while the test reads it.
  Headless ui([] {
    KErcf.open();
    Window w(window("Page", {0, 0, 500, 400}));
    w.open();
    editor::PageModel model;
    model.reportId = 5;
    model.XPAGE.C = {.HEIGHT = 11000, .WIDTH = 8500};
    editor::Page page(w, model);
    page.createPageControls();
    page.layOut();
    page.loadControls();
    // The blank must not count as a letter: page type "   L" holds blanks too, yet "Last only" has
    // to be hidden.
    page.filter = " F";
    page.applyFilter();
    while (w.accept()) {
    }
    KErcf.close();
  });
  HeadlessWindow page = ui.active();
  EXPECT_FALSE(drawn(page, "Body").hidden);
  EXPECT_FALSE(drawn(page, "Under the body").hidden);  // its top-level ancestor's page type decides
  EXPECT_TRUE(drawn(page, "Last only").hidden);
  EXPECT_TRUE(drawn(page, "Under last only").hidden);
}

TEST(FieldList, ShowsTheSectionsThatHaveFieldsAndStaysHiddenForATypeWithout) {
  const KErdfRecord formats[] = {letter(5, 1, "Order"), letter(6, 2, "Invoice")};
  const KErfsRecord sections[] = {section(30, 1, "Header"), section(31, 1, "Empty"), section(32, 2, "Lines")};
  // Date is stored first but has sequence 2, and Number has sequence 1, so the list must sort by
  // sequence. Sections 31 and 32 get no field.
  const KErflRecord fields[] = {fieldRecord(100, 1, 30, 2, "Date"), fieldRecord(101, 1, 30, 1, "Number")};
  Reports reports(kOrderAndInvoiceTypes, formats, {}, sections, fields);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow list = ui.window("Available Fields");
  EXPECT_TRUE(list.state().props.hidden);
  chooseRow(ui.window("Select a Report"), "Order");
  ui.window("Select a Report").press("?Select");
  EXPECT_FALSE(list.state().props.hidden);
  auto rows = list.rows("?List");
  ASSERT_EQ(rows.size(), 1u);  // the section starts closed
  EXPECT_EQ(rt::trim(rows[0][0]), "Header");
  list.expand("?List", 1);
  rows = list.rows("?List");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rt::trim(rows[1][0]), "Number");
  EXPECT_EQ(rt::trim(rows[2][0]), "Date");
  list.key(Key::Esc);
  list.key(Key::AltF4);
  EXPECT_TRUE(list.isOpen());
  // The answer is set before the press, so that it is ready if the press brings up a message.
  ui.answerMessage(Button::No);
  pageWindow(ui).press("?Open");  // the list is emptied before the picker opens
  EXPECT_TRUE(list.state().props.hidden);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Invoice");
  picker.press("?Select");
  EXPECT_TRUE(list.state().props.hidden);  // its one section has no field
  EXPECT_TRUE(list.rows("?List").empty());
}

}  // namespace
