// Two editors on one report, as on two stations: one deletes a control and then the whole report
// while the other edits; the other's saves keep what it can and never lock its user out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "reports/editor/page_geometry.h"
#include "reports/editor/rdftu_gdi.h"
#include "reports/tables/drop_log.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/thread.h"
#include "tests/reports/editor/editor_test_support.h"
#include "tests/support/child_process.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// Both pickers, in the order they opened.
std::vector<HeadlessWindow> pickers(Headless& ui) {
  ui.waitIdle();
  std::vector<HeadlessWindow> found;
  for (const WindowState& w : ui.windows()) {
    if (w.props.caption == "Select a Report") found.emplace_back(ui, w.id);
  }
  return found;
}

// The report chosen in `picker`; answers its page window.
HeadlessWindow openOrder(Headless& ui, HeadlessWindow picker) {
  int thread = picker.thread();
  chooseRow(picker, "Order");
  picker.press("?Select");
  return ui.topWindow(thread);
}

Point placeOf(const HeadlessWindow& page, std::string_view text) {
  ControlState c = drawn(page, text);
  return {c.at.x, c.at.y};
}

void clickAt(HeadlessWindow& page, Point at) {
  page.pointer(Event::MouseDown, kPageRegion, at);
  page.pointer(Event::MouseUp, kPageRegion, at);
}

void deleteControl(Headless& ui, HeadlessWindow& page, std::string_view name) {
  Point at = placeOf(page, name);
  clickAt(page, {at.x + 1, at.y + 1});
  ui.answerMessage(Button::Yes);  // "DELETE FIELD", then the question of its kind
  ui.answerMessage(Button::Yes);
  page.key(Key::Delete);
}

void dragBy(HeadlessWindow& page, std::string_view name, int dx, int dy) {
  Point at = placeOf(page, name);
  page.pointer(Event::MouseDown, kPageRegion, {at.x + 1, at.y + 1});
  page.pointer(Event::MouseMove, kPageRegion, {at.x + 1 + dx, at.y + 1 + dy});
  page.pointer(Event::MouseUp, kPageRegion, {at.x + 1 + dx, at.y + 1 + dy});
}

std::vector<std::vector<std::int32_t>> storedPlaces() {
  std::vector<std::vector<std::int32_t>> rows;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) rows.push_back({r.SysID, r.XPOS});
  return rows;
}

TEST(TwoEditors, AControlAndThenTheReportDeletedAtOneStationLeaveTheOtherSavingWhatItCanAndLeaving) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                  control(11, 10, 5, "F", 1000, 500, 1000, 200, "", "Gone"),
                                  control(12, 10, 5, "F", 1000, 2000, 1000, 200, "", "Kept"),
                                  control(13, 10, 5, "F", 3000, 500, 1000, 200, "", "Deleted twice")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui([] {
    start(editor::RDFtuGDI);
    editor::RDFtuGDI();
  });
  std::vector<HeadlessWindow> both = pickers(ui);
  ASSERT_EQ(both.size(), 2u);
  HeadlessWindow here = openOrder(ui, both[0]);
  HeadlessWindow there = openOrder(ui, both[1]);

  deleteControl(ui, there, "Gone");
  deleteControl(ui, there, "Deleted twice");
  there.press("?Save");
  ASSERT_EQ(storedPlaces(), (std::vector<std::vector<std::int32_t>>{{10, 0}, {12, 1000}}));

  deleteControl(ui, here, "Deleted twice");
  dragBy(here, "Gone", 3, 3);
  dragBy(here, "Kept", 7, 0);
  std::size_t before = ui.messages().size();
  ui.answerMessage(Button::Ok);
  here.press("?Save");
  ASSERT_EQ(ui.messages().size(), before + 1);
  EXPECT_EQ(ui.messages().back().caption, "FIELDS NOT SAVED");
  EXPECT_EQ(ui.messages().back().text,
            "These fields were deleted at another station, placed in a field deleted there, or are drops a designer "
            "has not saved, and have not been saved:|Gone||The rest of the report has been saved.");
  editor::PageGeometry g = editor::layOutPage(
      {.HEIGHT = 11000, .WIDTH = 8500, .MARGINT = 1000, .MARGINB = 1000, .MARGINL = 1000, .MARGINR = 1000}, {0, 0});
  std::int32_t keptX = 1000 + static_cast<std::int32_t>(std::lround(7 * g.scaleX));
  EXPECT_EQ(storedPlaces(), (std::vector<std::vector<std::int32_t>>{{10, 0}, {12, keptX}}));
  EXPECT_EQ(drawn(here, "Gone").type, ControlType::Prompt);  // off the page
  here.press("?Save");                                       // nothing more to tell
  EXPECT_EQ(ui.messages().size(), before + 1);

  // The whole report goes at the other station.
  ui.answerMessage(Button::No);  // "SAVE REPORT"
  there.press("?Open");
  HeadlessWindow picker = ui.topWindow(there.thread());
  chooseRow(picker, "Order");
  ui.answerMessage(Button::Yes);  // "DELETE REPORT"
  picker.press("?Delete");
  EXPECT_TRUE(storedPlaces().empty());

  dragBy(here, "Kept", 5, 5);
  ui.answerMessage(Button::Ok);
  here.press("?Save");
  EXPECT_EQ(ui.messages().back().caption, "REPORT DELETED");
  EXPECT_EQ(ui.messages().back().text, "The report \"Order\" was deleted at another station!|Nothing has been saved.");
  EXPECT_TRUE(storedPlaces().empty());
  EXPECT_TRUE(stored<KErdfRecord>(KErdfDecl, RDF_K__).empty());
  // Yes to "SAVE ON EXIT" then goes on as No would: the window closes.
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Ok);
  here.close();
  EXPECT_EQ(ui.messages().back().caption, "REPORT DELETED");
  EXPECT_EQ(ui.messages()[ui.messages().size() - 2].caption, "SAVE ON EXIT");
  EXPECT_FALSE(here.isOpen());
  EXPECT_TRUE(storedPlaces().empty());
}

// A group deleted at one station takes with it the members another station added to it meanwhile,
// and theirs: reopened, none of them is drawn loose at the printable area's corner, and what the
// other station added elsewhere stays.
TEST(TwoEditors, AGroupDeletedHereTakesTheMembersAnotherStationAddedToIt) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  KErcfRecord group = control(11, 11, 5, "G", 1000, 500, 1000, 200, "1FIL", "Total");
  group.FIELDPICTURE = "@s5";
  const KErcfRecord controls[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"), group,
                                  control(12, 11, 5, "F", 0, 0, 500, 200, "", "Known member")};
  Reports reports(kOrderTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  HeadlessWindow page = openOrder(ui, picker);
  ASSERT_EQ(drawn(page, "$$$$$").type, ControlType::String);

  // The other station adds a member to the group, one under that member, and a loose field.
  for (const KErcfRecord& r : {control(13, 11, 5, "F", 600, 0, 500, 200, "", "Added there"),
                               control(14, 13, 5, "F", 0, 0, 500, 200, "", "Under it"),
                               control(15, 15, 5, "F", 4000, 300, 500, 200, "1FIL", "Loose there")}) {
    KErcfRecord record = r;
    rt::Table table(KErcfDecl, record);
    table.open();
    table.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  deleteControl(ui, page, "$$$$$");
  EXPECT_EQ(ui.messages().back().caption, "DELETE PARENT");
  page.press("?Save");
  std::vector<std::string> left;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) left.emplace_back(r.FieldName.clipped());
  EXPECT_EQ(left, (std::vector<std::string>{"Body", "Loose there"}));

  ui.answerMessage(Button::No);  // "SAVE REPORT": saved already
  page.press("?Open");
  page = openOrder(ui, ui.topWindow(page.thread()));
  EXPECT_EQ(drawn(page, "Loose there").type, ControlType::String);
  for (std::string_view gone : {"Added there", "Under it", "Known member", "$$$$$"}) {
    EXPECT_EQ(drawn(page, gone).type, ControlType::Prompt) << gone;
  }
}

// A designer, a program of its own, with "Order Date" (Sys ID 20) dropped into the body of report 5
// and not saved: added and listed in its drop log in one transaction, as its canvas drops a field.
// Held there until killed or released; released, it saves the drop as its canvas's save does.
std::function<int(const std::function<void()>&)> designerWithADrop() {
  return [](const std::function<void()>& ready) {
    KErcfRecord record = control(20, 10, 5, "F", 2000, 3000, 1000, 200, "", "Order Date");
    rt::Table controls(KErcfDecl, record);
    controls.open();
    reports::DropLog drops;
    rt::logout(2, {&controls});
    controls.add();
    if (rt::errorCode() != 0 || !drops.dropped(5, 20, controls.position())) return 1;
    rt::commit();
    if (rt::errorCode() != 0) return 2;
    ready();
    std::string at = controls.position();
    controls.reget(at);
    controls.put();
    if (rt::errorCode() != 0) return 3;
    drops.settled(at);
    return 0;
  };
}

std::vector<std::string> storedNames() {
  std::vector<std::string> names;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__)) names.emplace_back(r.FieldName.clipped());
  return names;
}

const KErcfRecord kBodyAndKept[] = {control(10, 10, 5, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                                    control(12, 10, 5, "F", 1000, 2000, 1000, 200, "", "Kept")};

// The editor opens the report while a designer's drop is unsaved there; it saves while that
// designer runs, the designer is killed, it saves again, the next sign-on's clean-up removes the
// dead drop, and it saves once more: the drop is never stored for good. Moved or deleted here, the
// drop is left as its designer added it, named as not saved and off the page after the first
// save; untouched, it stays on the page, unwritten, until it is gone, then leaves without a word.
TEST(EditorAndADesignersDrop, AKilledDesignersDropIsNeverStoredForGoodByTheEditorsSave) {
  enum class Here { Untouched, Moved, Deleted };
  for (Here here : {Here::Untouched, Here::Moved, Here::Deleted}) {
    SCOPED_TRACE(here == Here::Untouched ? "untouched here" : here == Here::Moved ? "moved here" : "deleted here");
    const KErdfRecord formats[] = {letter(5, 1, "Order")};
    Reports reports(kOrderTypes, formats, kBodyAndKept);
    fixture::ChildProcess designer(designerWithADrop());
    designer.waitReady();
    Headless ui(editor::RDFtuGDI);
    HeadlessWindow page = openOrder(ui, ui.window("Select a Report"));
    ASSERT_EQ(drawn(page, "Order Date").type, ControlType::String) << "the drop is shown";
    if (here == Here::Moved) dragBy(page, "Order Date", 9, 9);
    if (here == Here::Deleted) deleteControl(ui, page, "Order Date");
    std::size_t asked = ui.messages().size();
    dragBy(page, "Kept", 7, 0);
    ui.answerMessage(Button::Ok);
    page.press("?Save");
    if (here == Here::Untouched) {
      EXPECT_EQ(ui.messages().size(), asked);
      EXPECT_EQ(drawn(page, "Order Date").type, ControlType::String);
    } else {
      ASSERT_EQ(ui.messages().size(), asked + 1);
      EXPECT_EQ(ui.messages().back().caption, "FIELDS NOT SAVED");
      EXPECT_NE(ui.messages().back().text.find(":|Order Date||"), std::string::npos) << ui.messages().back().text;
      EXPECT_EQ(drawn(page, "Order Date").type, ControlType::Prompt) << "it left the page";
    }
    EXPECT_EQ(storedPlaces()[2], (std::vector<std::int32_t>{20, 2000})) << "left to its designer";
    std::size_t told = ui.messages().size();

    designer.kill();
    dragBy(page, "Kept", 7, 0);
    page.press("?Save");
    EXPECT_EQ(storedPlaces()[2], (std::vector<std::int32_t>{20, 2000})) << "still the dead designer's drop";
    reports::removeDeadDrops();  // as the next sign-on does
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Body", "Kept"}));
    dragBy(page, "Kept", 7, 0);
    page.press("?Save");
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Body", "Kept"})) << "not added again";
    EXPECT_EQ(ui.messages().size(), told) << "a drop gone unchanged leaves without a word";
    EXPECT_EQ(drawn(page, "Order Date").type, ControlType::Prompt);
  }
}

// Once its designer has saved the drop, the editor writes a change to it as to any control.
TEST(EditorAndADesignersDrop, OnceItsDesignerSavedItTheDropIsWrittenAsAnyControl) {
  const KErdfRecord formats[] = {letter(5, 1, "Order")};
  Reports reports(kOrderTypes, formats, kBodyAndKept);
  fixture::ChildProcess designer(designerWithADrop());
  designer.waitReady();
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow page = openOrder(ui, ui.window("Select a Report"));
  ASSERT_EQ(designer.wait(), 0);
  dragBy(page, "Order Date", 9, 0);
  page.press("?Save");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_GT(storedPlaces()[2][1], 2000);
  reports::removeDeadDrops();
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Body", "Kept", "Order Date"}));
}

}  // namespace
