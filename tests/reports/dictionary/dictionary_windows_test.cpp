// What each dictionary window adds to the templates: the file type form's child lists and the
// safety of its own record across the windows it calls, the sections and fields of a file type,
// the field form's numbering and remembered values, the field list browses' orders and look-up,
// the section browse's range, the resequencing view, the launcher, and a file type or report
// format deleted by another station while it is highlightedIn here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/dictionary/browse_rfs.h"
#include "reports/dictionary/browse_rft.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/dictionary/field_list_resequencing.h"
#include "reports/launcher/dummy_open.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/dictionary/dictionary_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using dicttest::firstColumn;

using Ids = std::vector<std::string>;

// In id order Orders comes first, so a browse of file types opens with Orders highlighted and a
// change pressed at once opens its form. By name the order is Invoices, Orders, Zeta credits, so
// type 3 is last in both orders.
const KErftRecord kTypes[] = {dicttest::fileType(1, "ORD", "Orders"), dicttest::fileType(2, "INV", "Invoices"),
                              dicttest::fileType(3, "CRD", "Zeta credits")};  // last by name
// Sections 10, 11 and 12 belong to file type 1 and stand in the same order by id and by name.
// Section 20 belongs to type 2 and shows up wherever a list forgets to limit itself to one type.
const KErfsRecord kSections[] = {dicttest::section(10, 1, "Alpha"), dicttest::section(11, 1, "Apex"),
                                 dicttest::section(12, 1, "Beta"), dicttest::section(20, 2, "Header")};
// The arguments are id, file type, section, sequence, name and field number. Date has the higher
// id but the lower sequence of section 10, which tells sequence order from id order. Stray carries
// type 2 with section 10, and Credit type 3 with section 12, although both sections belong to type
// 1; a list limited by section alone would wrongly take them in.
const KErflRecord kFields[] = {
    dicttest::fieldRecord(100, 1, 10, 2, "Amount", 5), dicttest::fieldRecord(101, 1, 10, 1, "Date", 6),
    dicttest::fieldRecord(102, 1, 11, 1, "Name", 7),   dicttest::fieldRecord(103, 2, 20, 1, "Total", 8),
    dicttest::fieldRecord(104, 2, 10, 3, "Stray", 9),  dicttest::fieldRecord(105, 3, 12, 1, "Credit", 3)};
const KErdfRecord kFormats[] = {dicttest::format(50, 1, "Order form"), dicttest::format(51, 2, "Invoice")};

// The fixture is built anew for each test, so ids given out and records written in one test are
// not seen by the next: the next field is 106 and the next format 52 each time.
struct Windows : ::testing::Test {
  dicttest::Dictionary dictionary{kTypes, kSections, kFields, kFormats};
};

// The list's choice counts rows from 1, hence the step back by one. A choice of 0, or one beyond
// the rows shown, gives an empty string, so an expectation fails instead of reading outside the
// list.
std::string highlightedIn(const HeadlessWindow& w, std::string_view list, std::size_t column = 0) {
  int row = w.choice(list);
  auto rows = w.rows(list);
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  return std::string(rt::trim(rows[static_cast<std::size_t>(row - 1)][column]));
}

// The name comes from the stored table and not from the global record buffer, which the windows
// under test overwrite. A missing id gives "(none)", which cannot be mistaken for one of the
// fixture's names.
std::string storedTypeName(std::int32_t id) {
  for (const KErftRecord& r : dicttest::stored<KErftRecord>(KErftDecl, RFT_K__)) {
    if (r.SysID == id) return r.FileType.str();
  }
  return "(none)";
}

// The form and the field form it calls share the global file type record. Naming Invoices in the
// child must not make the parent save its own edits over type 2, so the names of all three types
// are read back at the end.
TEST_F(Windows, TheFileTypeFormListsItsFieldsAndFormatsAndWritesItsOwnRecordAfterAChildForm) {
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");  // file type 1
  HeadlessWindow form = ui.active();
  EXPECT_EQ(firstColumn(form.rows("?LIST1")), (Ids{"100", "101", "102"}));
  EXPECT_EQ(firstColumn(form.rows("?LIST:2")), (Ids{"50"}));
  form.press("?TAB:2");
  form.press("?INSERT");
  HeadlessWindow field = ui.active();
  ASSERT_EQ(field.title(), "Update RFL");
  field.type("?L:REPORTFILETYPE", "Invoices");  // the new field belongs to another type
  field.type("?RFL:FIELDNAME", "Extra");
  field.press("?OK");
  // Back on the first tab the form must show id 1 again, although the field just saved belongs to
  // type 2.
  form.press("?TAB:1");
  EXPECT_EQ(rt::trim(form.value("?RFT:SYSID")), "1");
  form.type("?RFT:FILETYPE", "Orders changed");
  form.press("?OK");
  EXPECT_EQ(storedTypeName(1), "Orders changed");
  EXPECT_EQ(storedTypeName(2), "Invoices");
  EXPECT_EQ(storedTypeName(3), "Zeta credits");
  auto fields = dicttest::stored<KErflRecord>(KErflDecl, RFL_K__);
  // Six fields come from the fixture and one from the form. The new one has the highest id, so it
  // is last in the order of the id key.
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields.back().FieldName.str(), "Extra");
  EXPECT_EQ(fields.back().RFT_SysID, 2);
}

// Here a change, not an insert, makes another type current, and the list has rows waiting beyond
// its page. Both the list's limit to type 3 and the form's own record have to be restored after
// the child closes.
TEST(FileTypeForm, ItsOwnRecordSurvivesAChildFormThatMakesAnotherFileTypeCurrent) {
  std::vector<KErflRecord> fields;  // more fields of file type 3 than its list shows
  // Id and sequence are both i, so the ids shown also tell the place in the sequence. Once field 1
  // has moved to type 1, the first row must be 2.
  for (int i = 1; i <= 20; ++i) fields.push_back(dicttest::fieldRecord(i, 3, 12, i, "Field " + std::to_string(i)));
  dicttest::Dictionary dictionary{kTypes, kSections, fields};
  Headless ui(BrowseRFT);
  // The bottom of the list highlights the last of the three types, number 3.
  ui.active().scroll("?LIST", Event::ScrollBottom);
  ui.press("?CHANGE:3");  // file type 3
  HeadlessWindow form = ui.active();
  form.press("?TAB:2");
  form.press("?CHANGE");  // field 1 moves to file type 1, which completing the field form makes current
  ui.active().type("?L:REPORTFILETYPE", "Orders");
  ui.active().press("?OK");
  EXPECT_EQ(firstColumn(form.rows("?LIST1")).front(), "2");  // the list stays on file type 3
  form.press("?TAB:1");
  form.type("?RFT:FILETYPE", "Zeta changed");
  form.press("?OK");
  EXPECT_EQ(storedTypeName(3), "Zeta changed");
  EXPECT_EQ(storedTypeName(1), "Orders");
}

// A field added from a form that is itself still adding its type is saved at once under the new
// number 4. Cancelling takes back the type but not the field, which stays stored with a type
// number that no longer exists.
TEST_F(Windows, CancellingANewFileTypeRemovesOnlyItselfAndLeavesTheFieldsAddedMeanwhile) {
  Headless ui(BrowseRFT);
  ui.press("?INSERT:3");
  HeadlessWindow form = ui.active();
  // The new number is one above the highest stored id, 3.
  EXPECT_EQ(rt::trim(form.value("?RFT:SYSID")), "4");
  form.press("?TAB:2");
  EXPECT_TRUE(form.rows("?LIST1").empty());
  form.press("?INSERT");
  ui.active().type("?RFL:FIELDNAME", "Kept");
  ui.active().press("?OK");
  // The list was empty before, so 106 shows that the field took the number of the unfinished type
  // without a file type being chosen in its form.
  EXPECT_EQ(firstColumn(form.rows("?LIST1")), (Ids{"106"}));
  form.press("?CANCEL");
  auto types = dicttest::stored<KErftRecord>(KErftDecl, RFT_K__);
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(storedTypeName(1), "Orders");
  EXPECT_EQ(storedTypeName(3), "Zeta credits");
  EXPECT_EQ(dicttest::stored<KErflRecord>(KErflDecl, RFL_K__).back().RFT_SysID, 4);
}

TEST_F(Windows, TheSectionsOfAFileTypeStepByLetterAndTheirButtonsActAsACancelledForm) {
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");
  ui.press("?BUTTON10");
  HeadlessWindow sections = ui.active();
  ASSERT_EQ(sections.title(), "Browse Records");
  EXPECT_EQ(firstColumn(sections.rows("?LIST")), (Ids{"10", "11", "12"}));  // never type 2's Header
  // Each letter moves on to the next row beginning with it. From Alpha the first "a" goes to Apex;
  // the row after Apex is Beta, so the second "a" goes back to Alpha, the first match.
  sections.typeKey('a', "?LIST");
  EXPECT_EQ(highlightedIn(sections, "?LIST", 2), "Apex");
  sections.typeKey('a', "?LIST");
  EXPECT_EQ(highlightedIn(sections, "?LIST", 2), "Alpha");
  sections.typeKey('b', "?LIST");
  EXPECT_EQ(highlightedIn(sections, "?LIST", 2), "Beta");
  sections.press("?RFL");  // the fields of Beta; Close answers completed
  HeadlessWindow fields = ui.active();
  EXPECT_EQ(firstColumn(fields.rows("?LIST")), Ids{});  // field 105 of Beta carries type 3
  fields.press("?CLOSE");
  // The field list closed just before this left a completed answer behind. Delete and Insert must
  // not take it as their own, so the rows stay the same and the table keeps its four sections,
  // type 2's included.
  sections.press("?DELETE");
  sections.press("?INSERT");
  EXPECT_EQ(firstColumn(sections.rows("?LIST")), (Ids{"10", "11", "12"}));
  EXPECT_EQ(dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__).size(), 4u);
}

// With 12 sections and 9 rows a page there are records beyond the page. If the leftover completed
// answer were taken for a finished delete, row 1 would drop out and a tenth section could move up,
// which the check on the first row would show.
TEST(SectionsOfAFileType, DeleteAfterTheFieldListAnsweredCompletedKeepsAFullPageAsItWas) {
  std::vector<KErfsRecord> sections;
  // Adding 100 keeps the numbers in the names three digits wide, from 101 to 112, so the order by
  // name equals the order by id.
  for (int i = 1; i <= 12; ++i) sections.push_back(dicttest::section(i, 1, "Section " + std::to_string(100 + i)));
  dicttest::Dictionary dictionary{kTypes, sections};
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");
  ui.press("?BUTTON10");
  HeadlessWindow list = ui.active();
  ASSERT_EQ(list.rows("?LIST").size(), 9u);
  list.press("?RFL");
  ui.active().press("?CLOSE");  // the field list answers completed: no form's answer
  list.press("?DELETE");        // on the first row
  EXPECT_EQ(firstColumn(list.rows("?LIST")).front(), "1");
  EXPECT_EQ(dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__).size(), 12u);
}

// The first cell in this list is the section and not the field's own id, so the two rows both read
// 10. The field names in the third column tell them apart.
TEST_F(Windows, TheFieldsOfASectionComeInSequenceOrderAndANewOneTakesTheSection) {
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");
  ui.press("?BUTTON10");
  ui.press("?RFL");  // section Alpha of type 1
  HeadlessWindow fields = ui.active();
  EXPECT_EQ(firstColumn(fields.rows("?LIST")), (Ids{"10", "10"}));
  EXPECT_EQ(highlightedIn(fields, "?LIST", 2), "Date");  // sequence 1 before 2
  // Gathers the trimmed texts of several controls into one list, so that a single expectation
  // compares them and a failure prints them side by side.
  auto shown = [](const HeadlessWindow& w, std::vector<const char*> uses) {
    Ids texts;
    for (const char* use : uses) texts.push_back(std::string(rt::trim(w.text(use))));
    return texts;
  };
  EXPECT_EQ(shown(fields, {"?RFT:SYSID", "?RFS:SYSID", "?RFS:RFT_SYSID", "?RFL:RFT_SYSID", "?RFL:RFS_SYSID"}),
            (Ids{"1", "10", "1", "1", "10"}));
  fields.press("?INSERT");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Record Will Be Added");
  // The id is one above the highest, 105, while type and section come from the list the form was
  // opened from. The user never types them.
  EXPECT_EQ(shown(form, {"?RFL:SYSID", "?RFL:RFT_SYSID", "?RFL:RFS_SYSID"}), (Ids{"106", "1", "10"}));
  // The sequence cannot be entered here, so the new field is saved with 0 and sorts ahead of Date
  // with 1 and Amount with 2.
  EXPECT_FALSE(form.enabled("?RFL:SEQUENCE"));
  form.type("?RFL:FIELDNAME", "First");
  form.press("?OK");
  EXPECT_EQ(highlightedIn(fields, "?LIST", 2), "First");  // sequence 0 sorts first
  auto stored = dicttest::stored<KErflRecord>(KErflDecl, RFL_K__).back();
  EXPECT_EQ(stored.RFT_SysID, 1);
  EXPECT_EQ(stored.RFS_SysID, 10);
}

// With the focus on the list the key arrives through the list's alert; with the focus on Close it
// arrives as the key of the Insert or Change button. Handling both for one key press would open
// the form twice.
TEST_F(Windows, TheSectionFieldsButtonKeysOpenTheFormOnceWhereverTheFocusIs) {
  Headless ui(BrowseRFT);
  ui.press("?CHANGE:3");
  ui.press("?BUTTON10");
  ui.press("?RFL");  // section Alpha of type 1
  HeadlessWindow fields = ui.active();
  const std::pair<int, const char*> keys[] = {{Key::Insert, "Record Will Be Added"},
                                              {Key::CtrlEnter, "Record Will Be Changed"}};
  for (const auto& [key, title] : keys) {
    for (const char* use : {"?LIST", "?CLOSE"}) {  // the list alerts the key; the Close button not
      // The focus is set again on each round, because the form opened in the round before took it
      // away.
      fields.tabTo(use);
      fields.key(key, use);
      HeadlessWindow form = ui.active();
      EXPECT_EQ(form.title(), title) << use;
      form.press("?CANCEL");
      EXPECT_EQ(ui.active().id(), fields.id()) << use;  // one form, not a second one after it
    }
  }
  EXPECT_EQ(dicttest::stored<KErflRecord>(KErflDecl, RFL_K__).size(), 6u);
}

// The values remembered are those of the last insert that was completed. The number goes up by
// one, from 70 to 71, while picture and allowed use are repeated as they were.
TEST_F(Windows, ANewFieldIsPrimedFromTheLastOneAddedAndACancelChangesNothing) {
  Headless ui(BrowseRFL);
  ui.press("?INSERT:3");
  HeadlessWindow form = ui.active();
  form.type("?RFL:FIELDNUMBER", "70");
  form.type("?RFL:FIELDPICTURE", "@n9.2");
  form.type("?RFL:ALLOWEDUSE", "Body");
  form.press("?OK");
  // The cancelled round has to come first. It types 90 and gives up, and the second round must
  // still offer 71; had the cancel been remembered, it would offer 91.
  for (bool cancel : {true, false}) {
    ui.press("?INSERT:3");
    form = ui.active();
    EXPECT_EQ(rt::trim(form.value("?RFL:FIELDNUMBER")), "71");
    EXPECT_EQ(form.value("?RFL:FIELDPICTURE"), "@n9.2");
    EXPECT_EQ(form.value("?RFL:ALLOWEDUSE"), "Body");
    // The window keeps its focus as a control number, so it is compared with the number of the
    // field and not with its name.
    EXPECT_EQ(form.state().props.focus, form.control("?RFL:FIELDNUMBER").number);
    form.type("?RFL:FIELDNUMBER", "90");
    cancel ? form.press("?CANCEL") : form.press("?OK");
  }
}

TEST_F(Windows, TheFieldListsFileTypeTabShowsThePickedTypeAndStepsByItsNumber) {
  Headless ui(BrowseRFL);
  HeadlessWindow w = ui.active();
  w.press("?TAB:3");
  EXPECT_TRUE(w.rows("?LIST").empty());  // no file type picked yet
  w.press("?SELECTKERFT");
  HeadlessWindow pick = ui.active();
  ASSERT_EQ(pick.title(), "Select a KErft Record");
  pick.scroll("?LIST", Event::ScrollDown);  // file type 2
  pick.press("?SELECT");
  // Field 104 is listed although its section belongs to type 1, because this tab goes by the
  // field's own type number alone.
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (Ids{"103", "104"}));
  w.typeKey('1', "?LIST");  // no locator on this tab
  EXPECT_EQ(highlightedIn(w, "?LIST"), "103");
  w.press("?TAB:5");  // by file type, section and sequence
  // Each digit starts a new search here: after 3, typing 2 looks for type 2 and not for 32. Within
  // type 2 section 10 comes before section 20, so 104 is found before 103.
  w.typeKey('3', "?LIST");
  EXPECT_EQ(highlightedIn(w, "?LIST"), "105");
  w.typeKey('2', "?LIST");
  EXPECT_EQ(highlightedIn(w, "?LIST"), "104");  // file type 2, section 10 comes first
}

TEST_F(Windows, TheFieldListsSectionTabShowsTheSectionPickedByDoubleClick) {
  Headless ui(BrowseRFL);
  HeadlessWindow w = ui.active();
  w.press("?TAB:4");
  w.press("?SELECTKERFS");
  HeadlessWindow pick = ui.active();
  ASSERT_EQ(pick.title(), "Select a KErfs Record");
  pick.scroll("?LIST", Event::ScrollDown);  // section 11
  pick.key(Key::MouseLeft2, "?LIST");
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (Ids{"102"}));
  // Nothing is typed in the form, so the section 11 read back can only come from the tab's picked
  // section.
  w.press("?INSERT:3");
  ui.active().press("?OK");
  EXPECT_EQ(dicttest::stored<KErflRecord>(KErflDecl, RFL_K__).back().RFS_SysID, 11);
}

TEST_F(Windows, CopyOpensTheFieldFormWithoutARequestAndTheListKeepsItsPlace) {
  Headless ui(BrowseRFL);
  HeadlessWindow w = ui.active();
  w.scroll("?LIST", Event::ScrollDown);
  w.scroll("?LIST", Event::ScrollDown);  // field 102
  w.press("?COPYBUTTON");
  HeadlessWindow form = ui.active();
  ASSERT_EQ(form.title(), "Update RFL");
  EXPECT_EQ(form.value("?RFL:FIELDNAME"), "Name");
  form.press("?OK");  // no request: nothing to write, the form stays
  EXPECT_TRUE(form.isOpen());
  form.press("?CANCEL");
  EXPECT_EQ(highlightedIn(w, "?LIST"), "102");
  EXPECT_EQ(dicttest::stored<KErflRecord>(KErflDecl, RFL_K__).size(), 6u);
}

// The file type tab is limited by whichever file type is current, and OK in a copied field makes
// the named type current even though it saves nothing. The list therefore moves from type 2 to
// type 1 while the field itself is unchanged.
TEST_F(Windows, OKInTheCopiedFieldMakesItsFileTypeCurrentAndTheFileTypeTabFollowsIt) {
  Headless ui(BrowseRFL);
  HeadlessWindow w = ui.active();
  w.press("?TAB:3");
  w.press("?SELECTKERFT");
  ui.active().scroll("?LIST", Event::ScrollDown);  // file type 2
  ui.active().press("?SELECT");
  ASSERT_EQ(firstColumn(w.rows("?LIST")), (Ids{"103", "104"}));
  w.press("?COPYBUTTON");
  HeadlessWindow form = ui.active();
  form.type("?L:REPORTFILETYPE", "Orders");
  form.press("?OK");  // writes nothing
  form.press("?CANCEL");
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (Ids{"100", "101", "102"}));
  // Index 3 in id order is field 103, the one that was copied; it still belongs to type 2.
  EXPECT_EQ(dicttest::stored<KErflRecord>(KErflDecl, RFL_K__)[3].RFT_SysID, 2);
}

TEST_F(Windows, TheLookUpListOpensOnTheFileTypesFirstFieldAndHandsTheWholeRecordBack) {
  std::int32_t response = 0;
  KErflRecord chosen;
  Headless ui([&] {
    // The caller passes the file type through the global record. The field buffer is deliberately
    // set to 103 of type 2, so that opening on 100 shows that the type decides the place and the
    // leftover field does not.
    RFT.SysID = 1;
    RFL = kFields[3];  // another type's field
    GlobalRequest = request::SelectRecord;
    BrowseRFL_K_RFT();
    response = GlobalResponse;
    chosen = RFL;
  });
  HeadlessWindow w = ui.active();
  EXPECT_EQ(firstColumn(w.rows("?BROWSE:1")), (Ids{"100", "101", "102"}));
  EXPECT_EQ(highlightedIn(w, "?BROWSE:1"), "100");
  w.scroll("?BROWSE:1", Event::ScrollDown);
  w.press("?SELECT:2");
  EXPECT_EQ(response, 1);
  EXPECT_EQ(chosen.SysID, 101);
  // Field number 6 is what Date holds, so the rest of the record came back along with the id.
  EXPECT_EQ(chosen.FieldNumber, 6);
}

TEST_F(Windows, TheSectionBrowseListsThePickedTypesSectionsAndANewSectionBelongsToIt) {
  Headless ui(BrowseRFS);
  HeadlessWindow w = ui.active();
  w.press("?TAB:3");
  EXPECT_TRUE(w.rows("?LIST").empty());
  w.press("?SELECTKERFT");
  ui.active().press("?CLOSE");  // closed without Select: the type it highlightedIn, the first
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (Ids{"10", "11", "12"}));
  w.press("?INSERT:3");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.value("?L:REPORTFILETYPE"), "Orders");
  form.type("?RFS:SECTIONNAME", "Aardvark");
  form.press("?OK");
  // Number 21 follows the highest section id, 20, over all types. The name puts the new section
  // ahead of Alpha, so it becomes the first row.
  EXPECT_EQ(firstColumn(w.rows("?LIST")), (Ids{"21", "10", "11", "12"}));
  EXPECT_EQ(highlightedIn(w, "?LIST", 2), "Aardvark");
  w.press("?RESEQRFLBUTTON");  // the fields of Aardvark: none
  EXPECT_TRUE(ui.active().rows("?LIST").empty());
}

TEST_F(Windows, TheResequencingListShowsOneSectionsFieldsOfItsTypeInSequenceOrder) {
  Headless ui(BrowseRFS);
  HeadlessWindow w = ui.active();
  w.press("?RESEQRFLBUTTON");  // section 10 of type 1
  HeadlessWindow reseq = ui.active();
  EXPECT_EQ(reseq.title(), "Browse the KErfl File");
  EXPECT_EQ(firstColumn(reseq.rows("?LIST")), (Ids{"101", "100"}));  // not 104, of type 2
  // Field 101 is highlighted with sequence 1. Raising it to 9 puts it behind field 100 with
  // sequence 2, and the list has to reorder itself when the form closes.
  reseq.press("?CHANGE");
  ui.active().type("?RFL:SEQUENCE", "9");
  ui.active().press("?OK");
  EXPECT_EQ(firstColumn(reseq.rows("?LIST")), (Ids{"100", "101"}));
  reseq.press("?BUTTON8");
  EXPECT_EQ(ui.active().rows("?LIST").size(), 6u);  // every field, by display name only
}

TEST_F(Windows, ANewReportFormatStartsAsAPortraitFormOfTheTypeAndCancelRemovesIt) {
  Headless ui(BrowseRFT);
  ui.active().scroll("?LIST", Event::ScrollDown);  // file type 2, Invoices
  ui.press("?CHANGE:3");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(firstColumn(form.rows("?LIST:2")), (Ids{"51"}));
  form.press("?TAB:3");
  form.press("?INSERT:2");
  HeadlessWindow format = ui.active();
  EXPECT_EQ(format.title(), "Record Will Be Added");
  EXPECT_EQ(rt::trim(format.value("?RDF:SYSID")), "52");
  EXPECT_EQ(highlightedIn(format, "?L:RFT_FILETYPE"), "Invoices");
  EXPECT_EQ(format.value("?RDF:PAGEORIENTATION"), "Portrait");
  EXPECT_EQ(format.value("?RDF:REPORTTYPE"), "Form");
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), "RAPTIQ - UpdateRDF");
  // The new format is already stored while its form is open, which makes three records. Cancel
  // must therefore delete it again and not merely close the window.
  EXPECT_EQ(dicttest::stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 3u);
  format.press("?CANCEL");
  EXPECT_EQ(dicttest::stored<KErdfRecord>(KErdfDecl, RDF_K__).size(), 2u);
  // The cancelled format freed its number, so the second insert is given 52 once more.
  form.press("?INSERT:2");
  ui.active().type("?RDF:REPORTNAME", "Statement");
  ui.active().press("?OK");
  EXPECT_EQ(firstColumn(form.rows("?LIST:2")), (Ids{"51", "52"}));
  EXPECT_EQ(highlightedIn(form, "?LIST:2", 2), "Statement");  // regaining the focus keeps the new one highlightedIn
  form.press("?CANCEL");
  EXPECT_EQ(storedTypeName(2), "Invoices");
}

TEST(SectionFields, TheThumbStandsAtAnEndOnlyWhenAScrollMetIt) {
  std::vector<KErflRecord> fields;
  for (int i = 1; i <= 15; ++i) fields.push_back(dicttest::fieldRecord(i, 1, 10, i, "Field " + std::to_string(i)));
  const KErfsRecord sections[] = {dicttest::section(10, 1, "Alpha"), dicttest::section(11, 1, "Apex")};
  dicttest::Dictionary dictionary{kTypes, sections, fields};
  Headless ui(BrowseRFS);
  ui.press("?RESEQRFLBUTTON");  // section 10: 15 fields, 11 rows a page
  HeadlessWindow reseq = ui.active();
  // The page now holds fields 5 to 15 with 15 highlighted. The read filled all 11 rows without
  // running past the end, so the thumb stands in the middle until a further scroll finds nothing
  // more.
  reseq.scroll("?LIST", Event::ScrollBottom);
  EXPECT_EQ(reseq.control("?LIST").thumb, 50);  // a full page read
  reseq.scroll("?LIST", Event::ScrollDown);
  EXPECT_EQ(reseq.control("?LIST").thumb, 100);
  reseq.scroll("?LIST", Event::PageUp);
  EXPECT_EQ(reseq.control("?LIST").thumb, 0);     // only 4 rows before the page
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "4");  // row 11 less the 7 rows not read
  reseq.thumb("?LIST", 60);                       // between the ends: nothing
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "4");
  reseq.typeKey('1', "?LIST");  // 4 does not begin with 1: the first sequence from 1 on
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "1");
  reseq.typeKey('1', "?LIST");  // one row down to 2, which does not begin with 1: back to 1
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "1");
  reseq.thumb("?LIST", 100);
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "15");
  reseq.typeKey('1', "?LIST");  // 15 begins with 1 and no row follows it: it stays
  EXPECT_EQ(highlightedIn(reseq, "?LIST"), "15");
}

// Returns the stored ids in key order, so comparing two such lists shows a renumbered record as
// well as one added or lost.
template <class Record>
std::vector<std::int32_t> storedIds(const rt::TableDecl& decl, const rt::KeyDecl& key) {
  std::vector<std::int32_t> ids;
  for (const Record& r : dicttest::stored<Record>(decl, key)) ids.push_back(r.SysID);
  return ids;
}

// A record's Sys ID is its key and what its children point at: every form shows it read-only,
// and a change never renumbers the record.
TEST(FormKeys, TheSysIdOfAChangedRecordCannotBeTyped) {
  struct Case {
    const char* form;
    std::function<void()> browse;
    std::vector<const char*> presses;  // the last one opens the form for a change
    const char* sysId;
    // A function and not a ready list, because the ids must be read from the dictionary of the
    // case that is running, once before the change and once after it.
    std::function<std::vector<std::int32_t>()> ids;
  } cases[] = {
      {"UpdateRFT", BrowseRFT, {"?CHANGE:3"}, "?RFT:SYSID", [] { return storedIds<KErftRecord>(KErftDecl, RFT_K__); }},
      {"UpdateRFS",
       BrowseRFS,
       {"?TAB:2", "?CHANGE:3"},
       "?RFS:SYSID",
       [] { return storedIds<KErfsRecord>(KErfsDecl, RFS_K__); }},
      {"UpdateRFL", BrowseRFL, {"?CHANGE:3"}, "?RFL:SYSID", [] { return storedIds<KErflRecord>(KErflDecl, RFL_K__); }},
      {"UpdateRDF",
       BrowseRFT,
       {"?CHANGE:3", "?TAB:3", "?CHANGE:2"},
       "?RDF:SYSID",
       [] { return storedIds<KErdfRecord>(KErdfDecl, RDF_K__); }},
  };
  for (const Case& c : cases) {
    dicttest::Dictionary dictionary{kTypes, kSections, kFields, kFormats};
    std::vector<std::int32_t> before = c.ids();
    Headless ui(c.browse);
    for (const char* use : c.presses) ui.press(use);
    HeadlessWindow form = ui.active();
    EXPECT_TRUE(form.control(c.sysId).read_only) << c.form;
    form.type(c.sysId, "99");
    // OK has to close the form: an unchanged id would prove little if the form had refused to save
    // and stayed open.
    form.press("?OK");
    EXPECT_FALSE(form.isOpen()) << c.form;
    EXPECT_EQ(c.ids(), before) << c.form;
  }
}

// The name drop lists of the forms read their tables through the guarded open: a table file that
// no longer opens ends the program with the access warning instead of showing an empty list.
TEST(NameDropLists, ATableThatNoLongerOpensEndsTheProgramWithTheAccessWarning) {
  struct Case {
    const char* list;
    const char* file;
    std::function<void()> browse;
    std::vector<const char*> presses;  // the last one opens the form
  } cases[] = {
      {"File Types of a section", "KERFT.BTV", BrowseRFS, {"?INSERT:3"}},
      {"Section Names of a field", "KERFS.BTV", BrowseRFL, {"?INSERT:3"}},
      {"File Types of a report format", "KERFT.BTV", BrowseRFT, {"?CHANGE:3", "?TAB:3", "?INSERT:2"}},
  };
  for (const Case& c : cases) {
    dicttest::Dictionary dictionary{kTypes, kSections, kFields, kFormats};
    Headless ui(c.browse);
    // The last press is held back until the table file has been replaced. Comparing i + 1 with the
    // size leaves that one out, and a case with a single press skips the loop.
    for (std::size_t i = 0; i + 1 < c.presses.size(); ++i) ui.press(c.presses[i]);
    {  // a file of another kind takes the table's place; the windows open hold the old one
      std::filesystem::path spoilt = dictionary.folder() / "spoilt";
      std::ofstream(spoilt) << "not a table";
      std::filesystem::rename(spoilt, dictionary.folder() / c.file);
    }
    // The answer is queued before the press, because the warning box comes up while the press is
    // still being handled.
    ui.answerMessage(Button::Ok);
    ui.press(c.presses.back());
    auto boxes = ui.messages();
    ASSERT_EQ(boxes.size(), 1u) << c.list;
    EXPECT_TRUE(boxes[0].caption.starts_with("File Access Error")) << c.list << ": " << boxes[0].caption;
    EXPECT_EQ(ui.haltText(), "Disk Error") << c.list;
  }
}

TEST(Launcher, EachButtonStartsItsBrowseOnANewThread) {
  dicttest::Dictionary dictionary{kTypes, kSections, kFields, kFormats};
  Headless ui(DummyOpen);
  ui.press("?RFTBUTTON");
  // The browse just opened is now the active window, so the launcher has to be found by its title.
  // It runs on thread 1, and the three browses take 2, 3 and 4 in the order of the presses.
  ui.window("Report Designer").press("?RFSBUTTON");
  ui.window("Report Designer").press("?BUTTON4");
  std::vector<int> threads;
  for (const char* title :
       {"Report Designer", "Browse the KErft File", "Browse the KErfs File", "Browse the KErfl File"}) {
    threads.push_back(ui.window(title).thread());
  }
  EXPECT_EQ(threads, (std::vector<int>{1, 2, 3, 4}));
  // Started from the launcher the browse has no request to select a record, so its Select button
  // stays hidden.
  EXPECT_FALSE(ui.window("Browse the KErfl File").visible("?SELECT:2"));
}

// Another station deletes Invoices; this one then changes, deletes or selects it: Orders and
// Zeta credits stay as they were, and so do the report formats under Orders, listed in its form.
TEST(DictionaryStations, AFileTypeDeletedElsewhereIsNotChangedDeletedOrSelectedInPlaceOfAnother) {
  // The deleted type is the middle one of three, with a neighbour on each side that a change or
  // delete could hit by mistake. The stored bytes are compared, so damage to any part of a record
  // counts.
  fixture::TwoStations stations{.install = [] { return std::make_shared<dicttest::Dictionary>(kTypes); },
                                .window = BrowseRFT,
                                .title = "Browse the KErft File",
                                .deleteElsewhere = [] { fixture::deleteElsewhere(KErftDecl, RFT_K__, kTypes[1]); },
                                .stored = [] { return fixture::storedBytes<KErftRecord>(KErftDecl, RFT_K__); },
                                .table = "KErft"};
  fixture::expectNothingActsInItsPlace(stations, fixture::changeAndDelete("?LIST", "?CHANGE:3", "?DELETE:3", 2, 2));

  // The same stations are used again with the browse in select mode. The request is set inside the
  // window's own function, so it is in place each time the window is started.
  stations.window = [] {
    GlobalRequest = request::SelectRecord;
    BrowseRFT();
  };
  fixture::expectNothingActsInItsPlace(
      stations, {fixture::asking("Select", [](Headless&, HeadlessWindow& w) { w.press("?SELECT:2"); }),
                 fixture::asking("double click", [](Headless&, HeadlessWindow& w) { w.key(Key::MouseLeft2, "?LIST"); }),
                 fixture::asking("popup Select", [](Headless& ui, HeadlessWindow& w) {
                   // Select is item 4 of the popup after Insert, Change and Delete, as the
                   // separator is not counted. Row 2 is Invoices, the type deleted elsewhere.
                   ui.answerPopup(4);
                   w.click("?LIST", 2, Key::MouseRight);
                 })});
}

TEST(DictionaryStations, AFormatDeletedElsewhereIsNotChangedOrDeletedFromTheFileTypeForm) {
  // The array is static because the lambdas below capture nothing and still refer to it. Format 51
  // stands between 50 and 52 under the same file type, so the list has another format of Orders on
  // either side of the deleted one.
  static const KErdfRecord formats[] = {dicttest::format(50, 1, "Order form"), dicttest::format(51, 1, "Order copy"),
                                        dicttest::format(52, 1, "Order label"), dicttest::format(53, 2, "Invoice")};
  fixture::expectNothingActsInItsPlace(
      {.install = [] { return std::make_shared<dicttest::Dictionary>(kTypes, kSections, kFields, formats); },
       .window = BrowseRFT,
       .title = "Changing a KErft Record",
       .list = "?LIST:2",
       .deleteElsewhere = [] { fixture::deleteElsewhere(KErdfDecl, RDF_K__, formats[1]); },
       .stored = [] { return fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__); },
       .table = "KErdf",
       .reach =
           [](Headless& ui) {
             ui.press("?CHANGE:3");  // Orders
             ui.press("?TAB:3");
           }},
      [] {
        // The usual ways of asking for a change or a delete are joined by the button that belongs
        // to this form, which must not act on a neighbouring format either.
        std::vector<fixture::AskForRecord> ways = fixture::changeAndDelete("?LIST:2", "?CHANGE:2", "?DELETE:2", 0, 2);
        ways.push_back(
            fixture::asking("the form's own button", [](Headless&, HeadlessWindow& w) { w.press("?BUTTON10"); }));
        return ways;
      }());
}

}  // namespace
