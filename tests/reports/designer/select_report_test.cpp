// "Select a Report": source types as a tree with their formats, maintained through the report
// format form; deleting a format by any path takes its controls with it; a format or source type
// another station deleted is acted on by nothing in its place.
#include "reports/designer/select_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/dictionary/browse_rft.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/toolbar_buttons.h"
#include "runtime/ui/window.h"
#include "shell/frame_toolbar.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using designtest::control;
using designtest::controlsOf;
using Texts = std::vector<std::string>;

// Drives the report selection tree and checks its rows, its return value and what remains stored.
// The tree has a root at level 0, source types at level 1 and formats at level 2, with a negative
// level for a contracted row. Some tests call SelectReport directly and catch its result; others
// start it on its own thread under a frame, so that the frame's tool bar can act on it. The
// station tests change the tables behind an open tree, act on the stale row, then compare
// messages, stored bytes and rows.
const KErftRecord kSelectReportTypes[] = {fixture::fileType(1, "ORD", "Orders"),
                                          fixture::fileType(2, "INV", "Invoices")};
// Both formats belong to Orders, which leaves Invoices a type without formats. 6 is the highest
// Sys ID, so the next format inserted becomes 7.
const KErdfRecord kSelectReportFormats[] = {designtest::page(5, 1, "Invoice"), designtest::page(6, 1, "Other")};
// Format 5 has two controls and format 6 has one, so after a delete the counts tell whose controls
// went.
const KErcfRecord kSelectReportControls[] = {control(20, 20, 5, "Body", 0, 0), control(21, 21, 5, "Total", 0, 0),
                                             control(30, 30, 6, "Elsewhere", 0, 0)};

// Member order matters: the tables, chosen and response must exist before ui, whose construction
// already runs the program up to its first wait. They are also destroyed after it.
struct Selection : ::testing::Test {
  designtest::Reports reports{kSelectReportTypes, {}, {}, kSelectReportFormats, kSelectReportControls};
  // -1 stands for a SelectReport that hasn't returned yet, which keeps it apart from 0, the result
  // for no choice.
  std::int32_t chosen = -1;
  std::int32_t response = -1;
  Headless ui{[this] {
    chosen = SelectReport();
    // Read straight after the return, before anything else can set the global.
    response = GlobalResponse;
  }};
  HeadlessWindow tree() const { return ui.window("Select a Report"); }
  // Joins each row's level and text, so one comparison covers both structure and content: "-1
  // Orders" is a contracted type, "2 5 Invoice" an open format row with Sys ID 5.
  Texts rows() const {
    Texts shown;
    auto list = tree().rows("?RELTREE");
    auto state = tree().control("?RELTREE");
    for (std::size_t r = 0; r < list.size(); ++r) {
      shown.push_back(std::to_string(state.rows[r].level) + " " + list[r][0]);
    }
    return shown;
  }
};

TEST_F(Selection, TypesWithFormatsAreContractedAndTypesWithoutAreLeaves) {
  EXPECT_EQ(rows(), (Texts{"0 Reports", "-1 Orders", "1 Invoices"}));
  tree().key(Key::CtrlRight, "?RELTREE");  // on the root: nothing
  tree().choose("?RELTREE", 2);
  tree().key(Key::CtrlRight, "?RELTREE");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "2 5 Invoice", "2 6 Other", "1 Invoices"}));
  // The highlight is still on Orders, row 2, so the key closes what was just opened.
  tree().key(Key::CtrlLeft, "?RELTREE");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "-1 Orders", "1 Invoices"}));
  tree().press("?EXPANDALL");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "2 5 Invoice", "2 6 Other", "1 Invoices"}));
  // Contract All closes the types but leaves the root open, as the type rows are still shown.
  tree().press("?CONTRACTALL");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "-1 Orders", "1 Invoices"}));
  tree().expand("?RELTREE", 2);  // the expander, as a click on it
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "2 5 Invoice", "2 6 Other", "1 Invoices"}));
  tree().contract("?RELTREE", 2);
  EXPECT_EQ(rows(), (Texts{"0 Reports", "-1 Orders", "1 Invoices"}));
}

// The insert must not open the type as a side effect, yet the new format has to be stored under
// it.
TEST_F(Selection, AFormatInsertedUnderAContractedTypeIsNotShownUntilTheTypeIsOpened) {
  tree().choose("?RELTREE", 2);  // Orders, contracted
  tree().press("?INSERT");
  HeadlessWindow form = ui.active();
  ASSERT_EQ(form.title(), "Record Will Be Added");
  form.type("?RDF:REPORTNAME", "Statement");
  form.press("?OK");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "-1 Orders", "1 Invoices"}));
  // The form was given no type; it comes from the highlighted row, Orders, Sys ID 1.
  EXPECT_EQ(designtest::storedFormats().back().RFT_SysID, 1);
  tree().expand("?RELTREE", 2);
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "2 5 Invoice", "2 6 Other", "2 7 Statement", "1 Invoices"}));
}

TEST_F(Selection, ARowRememberedAtAFocusGainIsSelectedAgainButNotAfterExpandOrContractAll) {
  tree().choose("?RELTREE", 2);  // Orders
  tree().focus();
  // The highlight moves after the first focus gain, so the second one must bring back row 3 and
  // not the older row 2.
  tree().choose("?RELTREE", 3);
  tree().focus();  // the row selected before is selected again after the rebuild
  EXPECT_EQ(tree().choice("?RELTREE"), 3);
  tree().choose("?RELTREE", 2);
  // Row 2 is remembered here and the highlight then moves to 3. If Contract All went back to the
  // remembered row, the choice would be 2.
  tree().focus();
  tree().choose("?RELTREE", 3);
  tree().press("?CONTRACTALL");
  EXPECT_EQ(tree().choice("?RELTREE"), 3);
  // Row 1 again differs from the remembered row 2, for the same check on Expand All.
  tree().choose("?RELTREE", 1);
  tree().press("?EXPANDALL");
  EXPECT_EQ(tree().choice("?RELTREE"), 1);
}

TEST_F(Selection, ADoubleClickOnAFormatOpensItsFormThenReturnsIt) {
  tree().expand("?RELTREE", 2);
  // The rows are Reports, Orders, 5 Invoice, 6 Other, so row 4 is format 6.
  tree().choose("?RELTREE", 4);
  tree().key(Key::MouseLeft2, "?RELTREE");
  HeadlessWindow form = ui.active();
  ASSERT_EQ(form.title(), "Record Will Be Changed");
  EXPECT_TRUE(form.control("?RDF:SYSID").read_only);  // Sys ID takes no typing
  // Cancelling the form doesn't cancel the choice: the tree closes and SelectReport still returns
  // 6.
  form.press("?CANCEL");
  EXPECT_TRUE(ui.windows().empty());
  EXPECT_EQ(chosen, 6);
  EXPECT_EQ(response, 1);
}

TEST_F(Selection, TheDeleteButtonAndThePopupBothDeleteTheFormatsControls) {
  tree().press("?EXPANDALL");
  tree().choose("?RELTREE", 3);  // 5 Invoice
  ui.answerMessage(Button::Ok);  // Confirm Delete
  tree().press("?DELETE");
  EXPECT_TRUE(controlsOf(5).empty());
  EXPECT_EQ(controlsOf(6).size(), 1u);
  // Both answers are queued before the click, since the popup and the confirmation come up while
  // it is handled. The popup answer picks its third entry.
  ui.answerPopup(3);
  ui.answerMessage(Button::Ok);
  // With 5 Invoice deleted, 6 Other has moved up from row 4 to row 3.
  tree().click("?RELTREE", 3, Key::MouseRight);  // on 6 Other
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "1 Invoices"}));
  EXPECT_TRUE(controlsOf(6).empty());
  EXPECT_TRUE(designtest::storedFormats().empty());
}

// On a format row the new format takes the type of that row's parent. It is added after its
// siblings, at row 5, and the highlight follows it there.
TEST_F(Selection, InsertOnAFormatRowMakesAFormatOfItsTypeAndSelectsIt) {
  tree().expand("?RELTREE", 2);
  tree().choose("?RELTREE", 4);  // 6 Other
  tree().press("?INSERT");
  HeadlessWindow form = ui.active();
  ASSERT_EQ(form.title(), "Record Will Be Added");
  form.type("?RDF:REPORTNAME", "Statement");
  form.press("?OK");
  EXPECT_EQ(rows(), (Texts{"0 Reports", "1 Orders", "2 5 Invoice", "2 6 Other", "2 7 Statement", "1 Invoices"}));
  EXPECT_EQ(tree().choice("?RELTREE"), 5);
  EXPECT_EQ(designtest::storedFormats().back().RFT_SysID, 1);
}

// A frame with the record tool bar, and the selection tree on a thread of its own.
void treeInFrame() {
  Window w(window("Frame", {0, 0, 300, 200}).frame().toolbar(shell::recordToolbar(shell::HistoryButton::Without)));
  w.open();
  // On a thread of its own the tree leaves the frame's loop running, so tool bar presses reach it.
  // The return value is dropped here.
  start([] { SelectReport(); });
  while (w.accept()) {
  }
}

// The frame's tool bar buttons, pressed while the selection tree on its own thread is active.
struct Navigation : ::testing::Test {
  // Declared before ui, because the program opens these tables while ui is being constructed.
  designtest::Reports reports{kSelectReportTypes, {}, {}, kSelectReportFormats, kSelectReportControls};
  Headless ui{treeInFrame};
  // Presses tool bar button `code` and answers the row the tree selected.
  std::string after(int code) {
    ui.pressToolbar(code);
    HeadlessWindow tree = ui.window("Select a Report");
    // The choice counts from 1 and the rows from 0. A row must be selected, as a choice of 0 would
    // index out of range.
    return tree.rows("?RELTREE")[static_cast<std::size_t>(tree.choice("?RELTREE") - 1)][0];
  }
};

TEST_F(Navigation, TheToolbarsButtonsWalkTheTree) {
  ASSERT_EQ(ui.active().title(), "Select a Report");
  std::vector<std::pair<int, std::string>> offered;
  // A disabled button is recorded as "off" instead of its tip, so the comparison covers number,
  // tip and state together. Only 2012 is off.
  for (const ControlState& c : ui.toolbar()) offered.emplace_back(c.number, c.disabled ? "off" : c.tip);
  EXPECT_EQ(offered, (std::vector<std::pair<int, std::string>>{{2000, "Insert a new record"},
                                                               {2001, "Change the selected record"},
                                                               {2002, "Delete the selected record"},
                                                               {2004, "Go to next parent record"},
                                                               {2005, "Go to parent record"},
                                                               {2006, "Go to next similar record"},
                                                               {2007, "Go to previous similar record"},
                                                               {2008, "Go to next record"},
                                                               {2009, "Go to previous record"},
                                                               {2012, "off"}}));
  // Each press starts from the row the one before it selected, so the order of these lines is part
  // of the test.
  EXPECT_EQ(after(2008), "Orders");     // next
  EXPECT_EQ(after(2008), "5 Invoice");  // next, the type opened on the way
  EXPECT_EQ(after(2006), "6 Other");    // next similar
  EXPECT_EQ(after(2004), "Invoices");   // next parent
  // The step back from Invoices lands on the last format of Orders, not on Orders itself, because
  // that type is open.
  EXPECT_EQ(after(2009), "6 Other");    // previous
  EXPECT_EQ(after(2007), "5 Invoice");  // previous similar
  EXPECT_EQ(after(2005), "Orders");     // parent
}

// Deletes through another window, the file type form's own format list, to show that the controls
// go with the format there too.
TEST(FormatDeletes, TheFileTypeFormsFormatListDeletesTheControlsAsWell) {
  designtest::Reports reports{kSelectReportTypes, {}, {}, kSelectReportFormats, kSelectReportControls};
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");  // file type 1, Orders
  HeadlessWindow form = ui.active();
  form.press("?TAB:3");
  form.choose("?LIST:2", 1);  // 5 Invoice
  ui.answerMessage(Button::Ok);
  form.press("?DELETE:2");
  EXPECT_TRUE(controlsOf(5).empty());
  EXPECT_EQ(controlsOf(6).size(), 1u);
}

// Only a format counts as a choice. On a type row the tree closes with 0 and response 2, where a
// chosen format gives its Sys ID and response 1.
TEST_F(Selection, SelectOnATypeClosesWithNoChoice) {
  tree().choose("?RELTREE", 2);
  tree().press("?SELECT");
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(response, 2);
}

// Another station deletes the format Other, or its source type Orders, while the tree shows it:
// changing, deleting, choosing it or inserting under it here, by the tool bar or the tree's own
// buttons, acts on nothing else.
TEST(SelectionStations, AFormatOrTypeDeletedElsewhereIsNotActedOnInPlaceOfAnother) {
  // Pairs the other station's deletion with the row that must have vanished once the tree is built
  // again.
  struct Gone {
    std::function<void()> deleteElsewhere;
    std::string row;  // no longer shown
  };
  const Gone formatGone = {[] { fixture::deleteElsewhere(KErdfDecl, RDF_K__, kSelectReportFormats[1]); }, "6 Other"};
  // Removes only the type's own record; its formats stay stored, so an insert under the stale row
  // would find the parent missing.
  const Gone typeGone = {[] { fixture::deleteElsewhere(KErftDecl, RFT_K__, kSelectReportTypes[0]); }, "Orders"};
  const Texts retrieval = {"Record Retrieval Error"};
  // One way of acting on the stale row. The captions are the messages expected, in order, and the
  // answers go with them by position; a message without an answer of its own gets Ok.
  struct Case {
    const char* how;
    Gone gone;
    std::function<void(Headless&)> act;
    Texts captions;
    std::string table;
    std::vector<int> answers = {};
  } cases[] = {
      {"tool bar Change", formatGone, [](Headless& ui) { ui.pressToolbar(toolbar::Change); }, retrieval, "KErdf"},
      {"tool bar Delete", formatGone, [](Headless& ui) { ui.pressToolbar(toolbar::Delete); },
       Texts{"Confirm Delete", "Delete Operation Error", "Record Update Error"}, "KErdf",
       std::vector<int>{Button::Ok, Button::Ok, Button::No}},
      {"Change", formatGone, [](Headless& ui) { ui.press("?CHANGE"); }, retrieval, "KErdf"},
      {"double click", formatGone, [](Headless& ui) { ui.key(Key::MouseLeft2, "?RELTREE"); }, retrieval, "KErdf"},
      {"Select", formatGone, [](Headless& ui) { ui.press("?SELECT"); }, retrieval, "KErdf"},
      {"tool bar Insert", typeGone, [](Headless& ui) { ui.pressToolbar(toolbar::Insert); }, retrieval, "KErft"},
  };
  // Compares raw records of types, formats and controls, so a change to any field shows and not
  // just a different count.
  auto stored = [] {
    std::vector<std::string> records = fixture::storedBytes<KErftRecord>(KErftDecl, RFT_K__);
    for (auto& r : fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__)) records.push_back(std::move(r));
    for (auto& r : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__)) records.push_back(std::move(r));
    return records;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    designtest::Reports reports{kSelectReportTypes, {}, {}, kSelectReportFormats, kSelectReportControls};
    // Built anew for each case, as are the tables, so that one case's deletion can't reach the
    // next.
    Headless ui{treeInFrame};
    HeadlessWindow tree = ui.window("Select a Report");
    tree.press("?EXPANDALL");
    tree.choose("?RELTREE", 4);  // 6 Other, under Orders
    // Comes after the tree has read its rows, which makes the highlighted row 4 stale, or its
    // parent in the case of Orders.
    c.gone.deleteElsewhere();
    // Taken after the other station's deletion, so that only what this station does can make a
    // difference.
    std::vector<std::string> left = stored();
    // Queues one answer for each expected message. The tool bar's Delete gets Ok to confirm, Ok to
    // the error and No to the last question.
    for (std::size_t a = 0; a < c.captions.size(); ++a)
      ui.answerMessage(a < c.answers.size() ? c.answers[a] : Button::Ok);
    c.act(ui);
    Texts captions;
    for (const ShownMessage& message : ui.messages()) {
      captions.push_back(message.caption);
      // The confirmation and the update question aren't checked for the table's name; the other
      // messages must say which table failed.
      if (message.caption != "Confirm Delete" && message.caption != "Record Update Error") {
        EXPECT_NE(message.text.find(c.table), std::string::npos) << message.text;
      }
    }
    EXPECT_EQ(captions, c.captions);
    ASSERT_EQ(ui.active().title(), "Select a Report") << "no form opened, nothing chosen";
    EXPECT_EQ(stored(), left);
    Texts shown;
    for (const auto& row : tree.rows("?RELTREE")) shown.push_back(row[0]);
    // The text must match the whole row, so "Orders" counts only the type's row.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), c.gone.row), 0) << "the tree is built again";
  }
}

// Another station deletes the last format, Other, and inserts "Theirs" of the same type, which
// takes its Sys ID: choosing, changing or deleting Other here reaches neither "Theirs" nor anything
// else, and the tree is built again showing "Theirs".
TEST(SelectionStations, AFormatAddedInPlaceOfOneDeletedElsewhereIsNotActedOn) {
  const Texts retrieval = {"Record Retrieval Error"};
  // The table name isn't part of a case here, since the deleted record is a format in each of
  // them.
  struct Case {
    const char* how;
    std::function<void(Headless&)> act;
    Texts captions;
    std::vector<int> answers = {};
  } cases[] = {
      {"Select", [](Headless& ui) { ui.press("?SELECT"); }, retrieval},
      {"Change", [](Headless& ui) { ui.press("?CHANGE"); }, retrieval},
      {"tool bar Delete", [](Headless& ui) { ui.pressToolbar(toolbar::Delete); },
       Texts{"Confirm Delete", "Delete Operation Error", "Record Update Error"},
       std::vector<int>{Button::Ok, Button::Ok, Button::No}},
  };
  // Types are left out, as neither station touches them in this test.
  auto stored = [] {
    std::vector<std::string> records = fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__);
    for (auto& r : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__)) records.push_back(std::move(r));
    return records;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    designtest::Reports reports{kSelectReportTypes, {}, {}, kSelectReportFormats, kSelectReportControls};
    Headless ui{treeInFrame};
    HeadlessWindow tree = ui.window("Select a Report");
    tree.press("?EXPANDALL");
    tree.choose("?RELTREE", 4);  // 6 Other, under Orders
    // The new record has the same Sys ID, 6, and the same type as the old one. A lookup by Sys ID
    // alone would therefore succeed and act on Theirs.
    fixture::replaceElsewhere(KErdfDecl, RDF_K__, kSelectReportFormats[1], designtest::page(6, 1, "Theirs"));
    // Gives the new format a control, so that a delete reaching it through the stale row would
    // also show in the control file.
    KErcfRecord theirs = control(31, 31, 6, "Theirs", 0, 0);
    rt::Table controls(KErcfDecl, theirs);
    controls.open();
    controls.add();
    // Stops here if the control wasn't stored; otherwise the later comparison would pass without
    // having tested it.
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
    std::vector<std::string> left = stored();
    for (std::size_t a = 0; a < c.captions.size(); ++a)
      ui.answerMessage(a < c.answers.size() ? c.answers[a] : Button::Ok);
    c.act(ui);
    Texts captions;
    for (const ShownMessage& message : ui.messages()) captions.push_back(message.caption);
    EXPECT_EQ(captions, c.captions);
    ASSERT_EQ(ui.active().title(), "Select a Report") << "no form opened, nothing chosen";
    EXPECT_EQ(stored(), left);
    Texts shown;
    for (const auto& row : tree.rows("?RELTREE")) shown.push_back(row[0]);
    // Both formats would be shown with a leading 6, so the name is what proves that the row was
    // read again.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "6 Theirs"), 1) << "the tree is built again";
  }
}

}  // namespace
