// The report picker of the editor's page window: selecting, creating, copying and deleting whole
// reports, and what each leaves in the report tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/editor/rdftu_gdi.h"
#include "runtime/base/text.h"
#include "tests/reports/editor/editor_test_support.h"
#include "tests/support/disk_full.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using namespace editortest;

// The second argument of letter() in the tests below picks one of these by Sys ID, so letter(7, 2,
// ...) is a report of Invoices. No test here gives Credits a report, so it stands for a type that
// the picker must leave out.
const KErftRecord kPickerTypes[] = {fileType(1, "ORD", "Orders"), fileType(2, "INV", "Invoices"),
                                    fileType(3, "CRD", "Credits")};

// Reads just the rows on show: the reports under a closed source type are missing from the result,
// which is how the tests tell an open type from a closed one. everyRow below opens the types
// first. Each row is cut down to its trimmed first column.
std::vector<std::vector<std::string>> reportRows(const HeadlessWindow& picker) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : picker.rows("?List")) rows.push_back({std::string(rt::trim(row.at(0)))});
  return rows;
}

// Read from the control table in RCF_K__ order, not from a window. Each entry is {own Sys ID,
// parent's Sys ID, report's Sys ID}, so {12, 11, 5} is control 12 inside control 11 of report 5,
// and {10, 10, 5} is a control that is its own parent.
std::vector<std::vector<std::int32_t>> storedLinks() {
  std::vector<std::vector<std::int32_t>> ids;
  for (const KErcfRecord& r : stored<KErcfRecord>(KErcfDecl, RCF_K__))
    ids.push_back({r.SysID, r.ParentSysid, r.RDF_SysID});
  return ids;
}

// Every row of the tree, its closed rows opened one by one, as a user reads them all.
std::vector<std::string> everyRow(HeadlessWindow picker) {
  // The rows are read afresh on each pass because opening one pushes those below it down, so
  // positions found earlier no longer hold. A negative level marks a closed row; the loop ends
  // when none is left.
  for (;;) {
    std::vector<ListRow> shown = picker.control("?List").rows;
    auto closed = std::find_if(shown.begin(), shown.end(), [](const ListRow& r) { return r.level < 0; });
    if (closed == shown.end()) break;
    // Rows of the list are counted from 1, the vector from 0: a closed row found at index 0 is
    // opened as row 1.
    picker.expand("?List", static_cast<int>(closed - shown.begin()) + 1);
  }
  std::vector<std::string> rows;
  for (const auto& row : picker.rows("?List")) rows.emplace_back(rt::trim(row.at(0)));
  return rows;
}

// Another station deletes "Order Form" (report 6, the highest Sys ID) with its controls and makes
// "Shipping label", which takes Sys ID 6, with controls of its own.
void replaceOrderFormElsewhere() {
  // The old header has to go before the new one is added, since both carry Sys ID 6. Afterwards a
  // check by Sys ID alone would still find a report for the stale row, which is the case the test
  // below is about.
  KErdfRecord gone = letter(6, 1, "Order Form");
  fixture::deleteElsewhere(KErdfDecl, RDF_K__, gone);
  for (std::int32_t id : {20, 21}) fixture::deleteElsewhere(KErcfDecl, RCF_K__, control(id, 20, 6, "B"));
  KErdfRecord added = letter(6, 1, "Shipping label", "SL");
  rt::Table headers(KErdfDecl, added);
  headers.open();
  headers.add();
  // A failing ASSERT in a helper returns from the helper alone. The calling test is marked as
  // failed but runs on, so later failures may just follow from this one.
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  for (const KErcfRecord& r : {control(22, 22, 6, "B", 0, 1125, 6500, 6750, "1FIL", "Body"),
                               control(23, 22, 6, "F", 100, 100, 1000, 200, "", "Address")}) {
    // The loop's element is const, while the table works on a record it can change, so each
    // control gets its own copy and its own table over that copy.
    KErcfRecord record = r;
    rt::Table controls(KErcfDecl, record);
    controls.open();
    controls.add();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
}

// "Select a Report" stays open at one station while another deletes "Order Form" and makes a new
// report in its Sys ID. The stale row acts on no report: Select does nothing, Copy and Delete say
// there is no report, a deletion or copy the other station overtook while its question or dialog
// was open does nothing; every record stays as the other station left it, and the list is read
// again: it shows the new report and no longer the deleted one.
TEST(ReportPicker, AStaleRowActsOnNoReportMadeInItsSysIdAndTheListIsReadAgain) {
  // act performs both the other station's change and the user's step, because the ways differ in
  // which comes first. captions holds the messages expected, in order; an empty list means that
  // the step must stay silent.
  struct Way {
    std::string how;
    std::function<void(Headless&, HeadlessWindow&)> act;
    std::vector<std::string> captions;
  };
  const std::vector<Way> ways = {
      {"Select",
       [](Headless&, HeadlessWindow& picker) {
         replaceOrderFormElsewhere();
         picker.press("?Select");
       },
       {}},
      {"double click",
       [](Headless&, HeadlessWindow& picker) {
         replaceOrderFormElsewhere();
         picker.key(Key::MouseLeft2, "?List");
       },
       {}},
      {"Copy",
       [](Headless& ui, HeadlessWindow& picker) {
         replaceOrderFormElsewhere();
         // The answer is lined up before the press, since the message comes up while the press is
         // being handled.
         ui.answerMessage(Button::Ok);
         picker.press("?Copy");
       },
       {"NO REPORT SELECTED"}},
      {"Delete",
       [](Headless& ui, HeadlessWindow& picker) {
         replaceOrderFormElsewhere();
         ui.answerMessage(Button::Ok);
         picker.press("?Delete");
       },
       {"NO REPORT SELECTED"}},
      {"Delete overtaken while asking",
       [](Headless& ui, HeadlessWindow& picker) {
         // Holding the question keeps it open while the other station works, so the report
         // vanishes between the question and the Yes.
         ui.holdMessage();
         picker.press("?Delete");
         replaceOrderFormElsewhere();
         // This Ok is for the second message, NO REPORT SELECTED. It must be ready before
         // answerHeld lets the deletion go on, because that message follows from the Yes.
         ui.answerMessage(Button::Ok);
         ui.answerHeld(Button::Yes);
       },
       {"DELETE REPORT", "NO REPORT SELECTED"}},
      {"Copy overtaken while naming",
       [](Headless& ui, HeadlessWindow& picker) {
         picker.press("?Copy");
         HeadlessWindow name = ui.window("Name for new report to COPY to");
         name.type("?NewCode", "XY");
         name.type("?NewName", "Copied");
         // The replacement comes after the names are typed and before OK, so the dialog was opened
         // for a report that existed and the copy finds it gone.
         replaceOrderFormElsewhere();
         ui.answerMessage(Button::Ok);
         name.press("?OK");
       },
       {"ERROR COPYING REPORT"}},
  };
  // Tables, program and picker are built anew for each way, so what one way leaves behind cannot
  // affect the next.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    const KErdfRecord formats[] = {letter(5, 1, "Invoice", "IN"), letter(6, 1, "Order Form", "OF")};
    // Controls 20 and 21 are the ones replaceOrderFormElsewhere deletes. Control 10 belongs to the
    // other report and has to come through every way untouched.
    const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(20, 20, 6, "B"), control(21, 20, 6, "F")};
    Reports reports(kPickerTypes, formats, controls);
    Headless ui(editor::RDFtuGDI);
    HeadlessWindow picker = ui.window("Select a Report");
    // The row is chosen while the old report still exists; that is what makes it stale once act
    // has replaced the report.
    chooseRow(picker, "Order Form");
    way.act(ui, picker);
    std::vector<std::string> captions;
    // The whole list of captions is compared, so a message too many fails as surely as a missing
    // one.
    for (const ShownMessage& message : ui.messages()) captions.push_back(message.caption);
    EXPECT_EQ(captions, way.captions);
    // A Select that succeeds closes the picker, so finding it open shows that the stale row opened
    // nothing.
    EXPECT_TRUE(picker.isOpen());
    auto headers = stored<KErdfRecord>(KErdfDecl, RDF_K__);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].ReportName.clipped(), "Shipping label");
    // A deletion that went by Sys ID would have taken 22 and 23, and a copy would have added
    // controls after 23.
    EXPECT_EQ(storedLinks(), (std::vector<std::vector<std::int32_t>>{{10, 10, 5}, {22, 22, 6}, {23, 22, 6}}));
    EXPECT_EQ(everyRow(picker), (std::vector<std::string>{"Orders", "Invoice", "Shipping label"}));
  }
}

TEST(ReportPicker, ListsReportsUnderTheirSourceTypesAndLeavesOutTypesWithout) {
  // Sys IDs and names run in opposite orders: "Invoice B" is 7 and "Invoice A" is 8, while Orders
  // is type 1 and Invoices type 2. A list sorted by Sys ID would therefore fail the checks on the
  // row order.
  const KErdfRecord formats[] = {letter(7, 2, "Invoice B"), letter(8, 2, "Invoice A"), letter(9, 1, "Order")};
  Reports reports(kPickerTypes, formats);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  // The source types start closed, their reports hidden until the user opens them.
  EXPECT_EQ(reportRows(picker), (std::vector<std::vector<std::string>>{{"Invoices"}, {"Orders"}}));
  // The lower row is opened first so that both numbers hold. Opening Invoices first would put its
  // two reports at rows 2 and 3 and move Orders to row 4.
  picker.expand("?List", 2);
  picker.expand("?List", 1);
  EXPECT_EQ(reportRows(picker),
            (std::vector<std::vector<std::string>>{{"Invoices"}, {"Invoice A"}, {"Invoice B"}, {"Orders"}, {"Order"}}));
  picker.contract("?List", 1);
  // Closing one type leaves the other as it was: Orders is still open.
  EXPECT_EQ(reportRows(picker), (std::vector<std::vector<std::string>>{{"Invoices"}, {"Orders"}, {"Order"}}));
  picker.choose("?List", 1);
  ui.answerMessage(Button::Ok);
  picker.press("?Copy");  // a source type row is no report
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "NO REPORT SELECTED");
  EXPECT_EQ(ui.messages()[0].text, "Please select a report first.");
  chooseRow(picker, "Order");
  picker.press("?Select");
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(drawn(pageWindow(ui), "> Order <").type, ControlType::String);
}

TEST(ReportPicker, ACopyNumbersItsControlsAfterTheHighestAndMapsTheirParents) {
  const KErdfRecord formats[] = {letter(5, 1, "Source", "AB"), letter(6, 1, "Other", "CD")};
  // The highest Sys ID, 40, belongs to the other report, so the copy must number from the whole
  // table and not from its source. 10, 11 and 12 become 41, 42 and 43, and parents follow the same
  // mapping: 12 lies in 11, so 43 lies in 42, and 10 is its own parent, so 41 is too.
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "BC"), control(12, 11, 5, "F"),
                                  control(40, 40, 6, "B")};
  Reports reports(kPickerTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Source");
  picker.press("?Copy");
  HeadlessWindow name = ui.window("Name for new report to COPY to");
  EXPECT_EQ(rt::trim(name.value("?NewCode")), "AB");
  // The check on the code runs as the field is filled in, before OK is pressed, so its message
  // needs an answer ready at this point.
  ui.answerMessage(Button::Ok);
  name.type("?NewCode", "cd");  // in use by "Other", whatever its case
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "The Report Code \"cd\" is already in use!");
  name.type("?NewCode", "EF");
  name.type("?NewName", "Copied");
  name.press("?OK");
  EXPECT_FALSE(picker.isOpen());
  EXPECT_EQ(storedLinks(),
            (std::vector<std::vector<std::int32_t>>{
                {10, 10, 5}, {11, 10, 5}, {12, 11, 5}, {40, 40, 6}, {41, 41, 7}, {42, 41, 7}, {43, 42, 7}}));
  auto headers = stored<KErdfRecord>(KErdfDecl, RDF_K__);
  ASSERT_EQ(headers.size(), 3u);
  // The copy's header is the third in key order. Code and name come from the dialog, while the
  // source type is that of the report copied.
  EXPECT_EQ(headers[2].RDFCode.str(), "EF");
  EXPECT_EQ(headers[2].ReportName.str(), "Copied");
  EXPECT_EQ(headers[2].RFT_SysID, 1);
  EXPECT_EQ(headers[2].PAGEWIDTH, 8500);
  EXPECT_EQ(drawn(pageWindow(ui), "> Copied <").type, ControlType::String);  // the editor opens the copy
}

TEST(ReportPicker, ACopyWithoutControlsAddsOnlyTheHeader) {
  const KErdfRecord formats[] = {letter(5, 1, "Empty")};
  Reports reports(kPickerTypes, formats);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Empty");
  picker.press("?Copy");
  ui.active().type("?NewCode", "XY");
  ui.active().type("?NewName", "Empty copy");
  ui.active().press("?OK");
  // Two headers are the source and its copy. The copy gets no default body, unlike a report made
  // with New.
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 2u);
  EXPECT_TRUE(storedLinks().empty());
}

TEST(ReportPicker, ACopyWhoseControlCannotBeAddedStopsSaysSoAndLeavesNoHeader) {
  const KErdfRecord formats[] = {letter(5, 1, "Source")};
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "F")};
  Reports reports(kPickerTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  // The trigger refuses every insert into the control file and leaves reading alone. It has to
  // come after Reports has stored the two source controls, which it would otherwise refuse as
  // well.
  alterFile("KERCF.BTV", "CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Source");
  picker.press("?Copy");
  ui.active().type("?NewCode", "XY");
  ui.active().type("?NewName", "Copy");
  ui.answerMessage(Button::Ok);
  ui.active().press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "ERROR COPYING REPORT");
  EXPECT_TRUE(picker.isOpen());
  alterFile("KERCF.BTV", "DROP TRIGGER refuse");
  // The one header is the source's, so the failed copy left none behind, and the two controls are
  // the source's own.
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 1u);
  EXPECT_EQ(storedLinks().size(), 2u);
}

TEST(ReportPicker, ANewReportGetsTheDefaultsAndItsBodyUnderTheTypeCurrentAtOpening) {
  // The one report stored is an invoice, so the type 1 expected below cannot have been taken from
  // an existing report.
  const KErdfRecord formats[] = {letter(5, 2, "Invoice")};
  const KErcfRecord controls[] = {control(30, 30, 5, "B")};
  Reports reports(kPickerTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  ui.window("Select a Report").press("?New");
  HeadlessWindow header = ui.window("New Report Header");
  ui.answerMessage(Button::Ok);
  // OK with an empty code is refused and the form stays open, so the same form is filled in and
  // confirmed afterwards. The count of two headers below also shows that the refused try stored
  // nothing.
  header.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "There must be a Report Code!");
  header.type("?RDF:RDFCode", "NW");
  header.type("?RDF:ReportName", "New one");
  header.press("?OK");
  auto headers = stored<KErdfRecord>(KErdfDecl, RDF_K__);
  ASSERT_EQ(headers.size(), 2u);
  const KErdfRecord& added = headers[1];
  EXPECT_EQ(added.SysID, 6);
  EXPECT_EQ(added.RFT_SysID, 1);  // the type in the KErft buffer (the picker read "Orders" last), never chosen
  EXPECT_EQ(added.REPORTTYPE.str(), "Form");
  EXPECT_EQ(added.PAGEORIENTATION.str(), "Portrait");
  EXPECT_EQ(added.TYPEFACE.str(), "Arial");
  EXPECT_EQ(added.FONTSIZE, 10);
  EXPECT_EQ(added.FONTSTYLE, 400);
  // The trailing underscore is needed: a variable called stored would hide the function template
  // of that name in its own initializer.
  auto stored_ = stored<KErcfRecord>(KErcfDecl, RCF_K__);
  ASSERT_EQ(stored_.size(), 2u);
  const KErcfRecord& body = stored_[1];
  // The new body is 31, one after the highest stored control, and its own parent. Its width is the
  // page's 8500 less two margins of 1000. Of the 9000 printable down the page it takes 6750
  // starting at 1125, which leaves 1125 below it.
  EXPECT_EQ((std::vector<std::int32_t>{body.SysID, body.ParentSysid, body.RDF_SysID, body.XPOS, body.YPOS, body.WIDTH,
                                       body.HEIGHT}),
            (std::vector<std::int32_t>{31, 31, 6, 0, 1125, 6500, 6750}));
  EXPECT_EQ(body.Level.str(), "B");
  EXPECT_EQ(body.PAGETYPE.str(), "1FIL");
  EXPECT_EQ(body.FieldName.str(), "Body");
  EXPECT_EQ(body.FieldType.str(), "Other");
  EXPECT_EQ(drawn(pageWindow(ui), "> New one <").type, ControlType::String);
  EXPECT_EQ(drawn(pageWindow(ui), "Body").type, ControlType::String);
}

TEST(ReportPicker, DeletingRemovesTheControlsThenTheHeaderAndTheRow) {
  const KErdfRecord formats[] = {letter(5, 1, "Doomed"), letter(6, 1, "Kept")};
  // Control 12 lies in group 11, which lies in body 10, so the deletion has to reach controls at
  // every depth. Control 13 belongs to the report that stays.
  const KErcfRecord controls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "G"), control(12, 11, 5, "F"),
                                  control(13, 13, 6, "B")};
  Reports reports(kPickerTypes, formats, controls);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Doomed");
  ui.answerMessage(Button::Yes);
  picker.press("?Delete");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "DELETE REPORT");
  EXPECT_EQ(ui.messages()[0].text, "Are you sure that you want to delete the report named \"Doomed\"?");
  // With No as the default, confirming the question without choosing a button keeps the report.
  EXPECT_EQ(ui.messages()[0].default_button, Button::No);
  EXPECT_EQ(reportRows(picker), (std::vector<std::vector<std::string>>{{"Orders"}, {"Kept"}}));
  EXPECT_EQ(storedLinks(), (std::vector<std::vector<std::int32_t>>{{13, 13, 6}}));
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 1u);
}

TEST(ReportPicker, ASourceTypeRowLeavesWithItsLastReport) {
  // Orders has a single report and Invoices has two, so one deletion in each shows both outcomes:
  // Invoices keeps its row for "Invoice B", and Orders loses its row together with "Alone".
  const KErdfRecord formats[] = {letter(5, 1, "Alone"), letter(6, 2, "Invoice A"), letter(7, 2, "Invoice B")};
  Reports reports(kPickerTypes, formats);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Invoice A");
  ui.answerMessage(Button::Yes);
  picker.press("?Delete");
  chooseRow(picker, "Alone");
  ui.answerMessage(Button::Yes);
  picker.press("?Delete");
  EXPECT_EQ(reportRows(picker), (std::vector<std::vector<std::string>>{{"Invoices"}, {"Invoice B"}}));
}

TEST(ReportPicker, ANewReportWithANegativeMarginOrLeavingUnderATenthOfAnInchToPrintIsRefused) {
  Reports reports(kPickerTypes, {});
  Headless ui(editor::RDFtuGDI);
  ui.window("Select a Report").press("?New");
  HeadlessWindow header = ui.window("New Report Header");
  header.type("?RDF:RDFCode", "NW");
  header.type("?RDF:ReportName", "Narrow");
  header.type("?RDF:LEFTMARGIN", "9000");  // wider than the page
  ui.answerMessage(Button::Ok);
  header.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "MARGINS");
  EXPECT_EQ(ui.messages()[0].text, "These margins leave no printable area on the page.");
  EXPECT_TRUE(header.isOpen());
  // The refusal puts the focus on the margin at fault, so the user can correct it at once.
  EXPECT_EQ(header.state().props.focus, header.control("?RDF:LEFTMARGIN").number);
  // Across, 8500 - 7400 - 1000 leaves exactly 100, which is enough. The next refusal can then come
  // from the top margin alone: 11000 - 9901 - 1000 leaves 99.
  header.type("?RDF:LEFTMARGIN", "7400");
  header.type("?RDF:TOPMARGIN", "9901");  // 99 down
  ui.answerMessage(Button::Ok);
  header.press("?OK");
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(header.state().props.focus, header.control("?RDF:TOPMARGIN").number);
  header.type("?RDF:TOPMARGIN", "9900");     // 100 across and down: the least there may be
  // The width would come to 8500 - 7400 + 2000 = 3100, which passes the check for a printable
  // area, so a negative margin needs a check of its own.
  header.type("?RDF:RIGHTMARGIN", "-2000");  // would put the printable area off the paper
  ui.answerMessage(Button::Ok);
  header.press("?OK");
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[2].caption, "MARGINS");
  EXPECT_EQ(ui.messages()[2].text, "A margin cannot be less than 0.");
  EXPECT_EQ(header.state().props.focus, header.control("?RDF:RIGHTMARGIN").number);
  // After three refusals neither table holds anything: no header was stored ahead of the margin
  // checks.
  EXPECT_TRUE(stored<KErdfRecord>(KErdfDecl, RDF_K__).empty());
  EXPECT_TRUE(stored<KErcfRecord>(KErcfDecl, RCF_K__).empty());
  header.type("?RDF:RIGHTMARGIN", "1000");
  header.press("?OK");
  EXPECT_FALSE(header.isOpen());
  std::vector<KErcfRecord> bodies = stored<KErcfRecord>(KErcfDecl, RCF_K__);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].WIDTH, 100);
}

// "New Report Header" lists the source types as it opens; another station then deletes the one
// chosen and adds another that takes its Sys ID: OK stores no report under the other type.
TEST(ReportPicker, ANewReportIsNotStoredUnderASourceTypeMadeInPlaceOfTheOneChosen) {
  // Orders is type 2 here, the highest Sys ID, so it is the type the form offers without the user
  // choosing it.
  const KErftRecord types[] = {fileType(1, "INV", "Invoices"), fileType(2, "ORD", "Orders")};
  const KErdfRecord formats[] = {letter(5, 2, "Order")};
  Reports reports(types, formats);
  Headless ui(editor::RDFtuGDI);
  ui.window("Select a Report").press("?New");
  HeadlessWindow form = ui.window("New Report Header");
  EXPECT_EQ(rt::trim(form.text("?TypeName")), "Orders");  // the type the picker read last, the highest
  // The form is already open and still shows Orders, but Sys ID 2 now belongs to Returns. A check
  // that a type 2 exists would pass; the form has to notice that it is another record.
  fixture::replaceElsewhere(KErftDecl, RFT_K__, types[1], fileType(2, "RET", "Returns"));
  form.type("?RDF:RDFCode", "NE");
  form.type("?RDF:ReportName", "New one");
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "ERROR CREATING REPORT");
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Could not create New Report!||Error: 35 - ")) << ui.messages()[0].text;
  // The one header is the "Order" stored at the start, and no body was written for the refused
  // report either.
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 1u);
  EXPECT_TRUE(storedLinks().empty());
}

const KErdfRecord kDoomedAndKept[] = {letter(5, 1, "Doomed"), letter(6, 1, "Kept")};
const KErcfRecord kDoomedControls[] = {control(10, 10, 5, "B"), control(11, 10, 5, "G"), control(12, 11, 5, "F"),
                                       control(13, 13, 6, "B")};
// The links of kDoomedControls in the form storedLinks returns them: what the table holds before
// the deletion and must still hold after it fails.
const std::vector<std::vector<std::int32_t>> kAllLinks = {{10, 10, 5}, {11, 10, 5}, {12, 11, 5}, {13, 13, 6}};

// The disk fills as the deletion commits: nothing is deleted, the row stays and one message says so.
TEST(ReportPicker, ADeletionThatCannotCommitDeletesNothingAndKeepsTheRow) {
  Reports reports(kPickerTypes, kDoomedAndKept, kDoomedControls);
  Headless ui(editor::RDFtuGDI);
  HeadlessWindow picker = ui.window("Select a Report");
  chooseRow(picker, "Doomed");
  // The answers are used in order: Yes for the question, then Ok for the error message that
  // follows it.
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Ok);
  {
    // The block confines the full disk to the deletion itself, so it is over before the tables are
    // read for the checks below.
    fixture::DiskFull full("KERCF.BTV");
    picker.press("?Delete");
  }
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].caption, "ERROR DELETING REPORT");
  EXPECT_TRUE(ui.messages()[1].text.starts_with("An error occurred during the report delete process!||Error: 90 - "))
      << ui.messages()[1].text;
  // The start and the end of the message are checked apart, which leaves the wording of the error
  // between them open.
  EXPECT_TRUE(
      ui.messages()[1].text.ends_with("||The entire report could not be deleted!|Nothing of it has been deleted."))
      << ui.messages()[1].text;
  EXPECT_EQ(storedLinks(), kAllLinks);
  EXPECT_EQ(stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 2u);
  // The row is still in its place under the open source type, so the list agrees with the tables
  // after the failure.
  EXPECT_EQ(reportRows(picker), (std::vector<std::vector<std::string>>{{"Orders"}, {"Doomed"}, {"Kept"}}));
}

}  // namespace
