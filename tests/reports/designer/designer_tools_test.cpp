// The designer's further tools: the available-fields list, the second designer window with its
// report picker, and the launcher that starts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/designer/available_fields.h"
#include "reports/designer/rdf_tu_gdi_new.h"
#include "reports/launcher/dummy_open.h"
#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using Texts = std::vector<std::string>;

// Runs the designer's tools without a screen over a small set of record tables and checks which
// windows open, on which threads, and which rows they show. A test starts one program under
// Headless, then drives it by presses, clicks and queued answers. The source type passes to the
// field list in the global AvailRFTSysID, which outlives a test, so a test that sets it by hand
// puts it back to 0. Choosing a format in the picker starts the field list on another thread, and
// the second designer has to keep track of that list when it is toggled, replaced or closed from
// outside.
const KErftRecord kToolsTypes[] = {fixture::fileType(1, "ORD", "Orders"), fixture::fileType(2, "INV", "Invoices"),
                                   fixture::fileType(3, "EMP", "Empty sections")};
// Bare (11) has no field of its own, so it must be left out of the field list, while Alpha and
// Gamma appear.
const KErfsRecord kToolsSections[] = {fixture::section(10, 1, "Alpha"), fixture::section(11, 1, "Bare"),
                                      fixture::section(12, 1, "Gamma"), fixture::section(20, 2, "Header"),
                                      fixture::section(30, 3, "Nothing here")};
// Amount is stored before Date but carries number 2 against Date's 1. The opened section shows
// Date first, so the order follows that number and not the Sys ID.
const KErflRecord kToolsFields[] = {
    fixture::fieldRecord(100, 1, 10, 2, "Amount"), fixture::fieldRecord(101, 1, 10, 1, "Date"),
    fixture::fieldRecord(102, 1, 12, 1, std::string(30, 'W')), fixture::fieldRecord(200, 2, 20, 1, "Total")};
// Invoices (2) and Orders (1) have formats, "Empty sections" (3) has none.
const KErdfRecord kToolsFormats[] = {designtest::page(5, 1, "Zeta order"), designtest::page(6, 1, "Alpha order"),
                                     designtest::page(7, 2, "Invoice")};

// Takes the first column of the rows now on show. Children of a contracted row are absent, so the
// same call gives a different answer after an expand.
Texts shownRows(const HeadlessWindow& w, std::string_view list) {
  Texts shown;
  for (const auto& row : w.rows(list)) shown.push_back(std::string(rt::trim(row.at(0))));
  return shown;
}

// Searches depth first, an item before its own submenu, ignoring case. The pointer leads into the
// vector passed in and is good only as long as that vector lives; nullptr means that no level
// holds the item.
const MenuItem* findItem(const std::vector<MenuItem>& items, std::string_view use) {
  for (const MenuItem& item : items) {
    if (rt::upper(item.use) == rt::upper(use)) return &item;
    if (const MenuItem* found = findItem(item.items, use)) return found;
  }
  return nullptr;
}

// Returns a copy because the menus belong to a snapshot that ends with this call. An item that
// isn't found comes back as a default MenuItem, not as a failure.
MenuItem menuItem(const HeadlessWindow& w, std::string_view use) {
  const WindowState state = w.state();
  const MenuItem* item = findItem(state.props.menus, use);
  return item != nullptr ? *item : MenuItem{};
}

// The tables are set up before the test body runs and outlive the Headless each test makes inside
// it. The last empty list means that no format has controls.
struct Designer : ::testing::Test {
  designtest::Reports reports{kToolsTypes, kToolsSections, kToolsFields, kToolsFormats, {}};
};

TEST_F(Designer, TheFieldListShowsSectionsWithFieldsAndADoubleClickNamesOnlyAField) {
  AvailRFTSysID = 1;
  Headless ui(AvailableFields);
  HeadlessWindow list = ui.window("Available Fields");
  EXPECT_EQ(shownRows(list, "?LIST"), (Texts{"Alpha", "Gamma"}));  // Bare has no fields
  list.expand("?LIST", 1);
  // Opening Alpha put Date and Amount on rows 2 and 3, so Gamma has moved from row 2 to row 4.
  list.expand("?LIST", 4);
  EXPECT_EQ(shownRows(list, "?LIST"), (Texts{"Alpha", "Date", "Amount", "Gamma", std::string(30, 'W')}));
  list.choose("?LIST", 5);
  list.click("?LIST", 5, Key::MouseLeft2);
  EXPECT_EQ(rt::trim(list.text("?SELECTEDFIELD")), std::string(30, 'W'));
  // Row 1 is the section Alpha. Its double click must also clear the field named before, not just
  // leave it standing.
  list.choose("?LIST", 1);
  list.click("?LIST", 1, Key::MouseLeft2);
  EXPECT_EQ(rt::trim(list.text("?SELECTEDFIELD")), "");
  list.key(Key::Esc);
  EXPECT_TRUE(list.isOpen());
  AvailRFTSysID = 0;
}

// Type 9 is in no table, so the lookup fails while the list opens.
TEST_F(Designer, AMissingSourceTypeGivesItsMessageAndAnEmptyList) {
  AvailRFTSysID = 9;
  Headless ui([] {
    // The list is started from a button so that the answer to its message can be queued first. Run
    // directly, it would ask while Headless is still being constructed.
    Window w(window("Caller", {0, 0, 100, 30}).controls({button("?CALL", "Call", {2, 2, 40, 12})}));
    w.open();
    while (w.accept()) {
      if (accepted() == w.number("?CALL")) start(AvailableFields);
    }
  });
  ui.answerMessage(Button::Ok);
  ui.window("Caller").press("?CALL");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Getting RFT");
  EXPECT_EQ(ui.messages()[0].text, "35 Record Not Found");
  EXPECT_TRUE(ui.window("Available Fields").rows("?LIST").empty());
  AvailRFTSysID = 0;
}

TEST_F(Designer, ThePickerListsTypesWithFormatsAndAChosenFormatOpensItsFieldList) {
  Headless ui(RDFtuGDINew);
  HeadlessWindow picker = ui.window("Select a Report");
  EXPECT_EQ(shownRows(picker, "?LIST"), (Texts{"Invoices", "Orders"}));  // no "Empty sections"
  // Types are listed by name: row 2 is Orders although its Sys ID is 1.
  picker.choose("?LIST", 2);
  picker.press("?SELECT");  // a type row: the picker stays
  ASSERT_TRUE(picker.isOpen());
  picker.expand("?LIST", 2);
  EXPECT_EQ(shownRows(picker, "?LIST"), (Texts{"Invoices", "Orders", "Alpha order", "Zeta order"}));
  // Row 4 is Zeta order, after Invoices, Orders and Alpha order. It belongs to type 1, whose
  // sections the field list then shows.
  picker.choose("?LIST", 4);
  picker.press("?SELECT");
  EXPECT_FALSE(picker.isOpen());
  HeadlessWindow fields = ui.window("Available Fields");
  EXPECT_NE(fields.thread(), 1);
  EXPECT_EQ(shownRows(fields, "?LIST"), (Texts{"Alpha", "Gamma"}));

  // With the picker gone, the second designer is the top window of thread 1.
  HeadlessWindow second = ui.topWindow(1);
  second.press("?FIELDSBOX");  // open: closes it
  EXPECT_FALSE(fields.isOpen());
  EXPECT_EQ(AvailRFTSysID, 0);
  // The global was reset to 0 just before, yet Orders' sections return, so the second designer
  // keeps the chosen type itself.
  second.press("?FIELDSBOX");
  EXPECT_EQ(shownRows(ui.window("Available Fields"), "?LIST"), (Texts{"Alpha", "Gamma"}));

  second.press("?OPEN");  // another report replaces the list
  // The two windows are the second designer and the picker: the old field list is closed before a
  // new report is chosen.
  EXPECT_EQ(ui.windows().size(), 2u);
  ui.window("Select a Report").choose("?LIST", 1);
  ui.window("Select a Report").expand("?LIST", 1);
  // With Invoices opened, row 2 is its only format, Invoice, of type 2, whose one section with
  // fields is Header.
  ui.window("Select a Report").choose("?LIST", 2);
  ui.window("Select a Report").press("?SELECT");
  EXPECT_EQ(shownRows(ui.window("Available Fields"), "?LIST"), (Texts{"Header"}));

  // The two page items exclude each other: the one in force is checked and disabled, and pressing
  // the other swaps both marks.
  second.press("?ONLYONEPAGE");
  EXPECT_TRUE(menuItem(second, "?ONLYONEPAGE").checked);
  EXPECT_TRUE(menuItem(second, "?ONLYONEPAGE").disabled);
  second.press("?FIRSTPAGE");
  EXPECT_FALSE(menuItem(second, "?ONLYONEPAGE").checked);
  EXPECT_FALSE(menuItem(second, "?ONLYONEPAGE").disabled);
  EXPECT_TRUE(menuItem(second, "?FIRSTPAGE").checked);
  EXPECT_TRUE(menuItem(second, "?FIRSTPAGE").disabled);

  second.close();  // takes its field list with it
  EXPECT_TRUE(ui.windows().empty());
}

// The picker lists "Invoice" (7, the highest Sys ID); another station deletes it and adds
// "Shipping label" of Orders, which takes Sys ID 7. Select on the stale row opens nothing: the
// list is read again, and the field list of another report never opens in its place.
TEST_F(Designer, ThePickersRowOfAFormatDeletedElsewhereOpensNoOtherFormat) {
  Headless ui(RDFtuGDINew);
  HeadlessWindow picker = ui.window("Select a Report");
  picker.expand("?LIST", 1);
  ASSERT_EQ(shownRows(picker, "?LIST"), (Texts{"Invoices", "Invoice", "Orders"}));
  // The swap comes after the picker has read its rows, so row 2 still says Invoice while Sys ID 7
  // already belongs to Shipping label.
  fixture::replaceElsewhere(KErdfDecl, RDF_K__, kToolsFormats[2], designtest::page(7, 1, "Shipping label"));
  picker.choose("?LIST", 2);
  picker.press("?SELECT");
  EXPECT_TRUE(picker.isOpen());
  EXPECT_EQ(ui.windows().size(), 2u) << "no field list opened";
  // Invoices lost its only format and drops out of the list, so row 1 is now Orders.
  picker.expand("?LIST", 1);
  EXPECT_EQ(shownRows(picker, "?LIST"), (Texts{"Orders", "Alpha order", "Shipping label", "Zeta order"}));
}

// The second designer on a thread of its own beside a window that starts "Other" windows, as a
// second launcher would.
void secondDesignerBesideOthers() {
  Window host(window("Host", {0, 0, 100, 60}).controls({button("?Other", "Other", {4, 4, 40, 14})}));
  host.open();
  // Started before the host's loop, the designer gets a thread of its own and the host's button
  // stays usable.
  start(RDFtuGDINew);
  while (host.accept()) {
    if (accepted() != host.number("?Other")) continue;
    start([] {
      Window other(window("Other", {0, 0, 50, 50}).mdi());
      other.open();
      while (other.accept()) {
      }
    });
  }
}

// A thread number is used again once its thread ends. The number alone therefore can't tell
// whether the field list is still open, and relying on it would close a stranger's window.
TEST_F(Designer, FieldsBoxClosesOnlyTheFieldListItStartedAndOneClosedMeanwhileCountsAsNone) {
  Headless ui(secondDesignerBesideOthers);
  HeadlessWindow picker = ui.window("Select a Report");
  int secondThread = picker.thread();
  picker.expand("?LIST", 2);
  picker.choose("?LIST", 4);
  picker.press("?SELECT");
  HeadlessWindow fields = ui.window("Available Fields");
  int fieldThread = fields.thread();
  HeadlessWindow second = ui.topWindow(secondThread);
  // The list ends without the second designer having asked for it, which frees its thread number
  // for the next window started.
  fields.close();  // by its close box
  ui.window("Host").press("?Other");
  HeadlessWindow other = ui.window("Other");
  ASSERT_EQ(other.thread(), fieldThread);  // the number is given again
  second.press("?FIELDSBOX");              // none open: opens one
  EXPECT_TRUE(other.isOpen());
  EXPECT_EQ(shownRows(ui.window("Available Fields"), "?LIST"), (Texts{"Alpha", "Gamma"}));
  ui.window("Available Fields").close();
  // The same trap for Open, which also closes the current field list: the new Other window must
  // survive it.
  ui.window("Host").press("?Other");
  second.press("?OPEN");
  ui.window("Select a Report").close();  // no report: the second designer closes
  EXPECT_FALSE(second.isOpen());
  std::vector<std::string> open;
  for (const WindowState& w : ui.windows()) open.push_back(w.props.caption);
  // Both Other windows and the host remain; the second designer and its picker are gone.
  EXPECT_EQ(open, (std::vector<std::string>{"Host", "Other", "Other"}));
}

TEST_F(Designer, TheSecondDesignerOpensAtTheSizeItWasClosedAt) {
  std::vector<std::string> shown;
  // Each turn is a complete run of the program over the same tables. If saving and restoring the
  // size disagreed, the second or third opening would differ from the first.
  for (int opening = 0; opening < 3; ++opening) {
    Headless ui(RDFtuGDINew);
    ui.window("Select a Report").expand("?LIST", 2);
    ui.window("Select a Report").choose("?LIST", 4);
    ui.window("Select a Report").press("?SELECT");
    HeadlessWindow second = ui.topWindow(1);
    Rect at = second.state().props.at;
    shown.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(at.width) + "x" +
                    std::to_string(at.height));
    second.close();
  }
  EXPECT_EQ(shown, (std::vector<std::string>(3, "0,0 400x260")));
}

// Doesn't use the fixture, since that one installs formats. Select with no row must leave the
// picker waiting, and closing it without a report ends the second designer too.
TEST(SecondDesigner, WithNoFormatsThePickerIsEmptyAndClosingItClosesTheWindow) {
  designtest::Reports reports{kToolsTypes, kToolsSections, kToolsFields, {}, {}};
  Headless ui(RDFtuGDINew);
  HeadlessWindow picker = ui.window("Select a Report");
  EXPECT_TRUE(picker.rows("?LIST").empty());
  picker.press("?SELECT");
  EXPECT_TRUE(picker.isOpen());
  picker.close();
  EXPECT_TRUE(ui.windows().empty());
}

TEST_F(Designer, TheLauncherStartsEachToolOnAThreadOfItsOwnAndWaitsForTheSecondDesigner) {
  Headless ui(DummyOpen);
  HeadlessWindow launcher = ui.window("Report Designer");
  launcher.press("?BUTTON2");
  launcher.press("?BUTTON2");
  // Queued before the press because the field list reports the missing type as it opens. Type 0 is
  // what the global holds when nothing was chosen.
  ui.answerMessage(Button::Ok);  // no source type chosen yet: type 0 is not found
  launcher.press("?AVAILABLEFIELDS");
  std::vector<int> threads;
  for (const WindowState& w : ui.windows()) threads.push_back(w.thread);
  // The launcher is on thread 1, the two browses on 2 and 3, the field list on 4: a second press
  // starts a second browse.
  EXPECT_EQ(threads, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ui.topWindow(2).title(), "Browse the KErdf File");
  EXPECT_EQ(ui.topWindow(3).title(), "Browse the KErdf File");

  launcher.press("?REPORTDESIGNER");
  // The second designer runs on the launcher's own thread, so the launcher can take no press until
  // it returns.
  EXPECT_EQ(ui.window("Select a Report").thread(), 1);
  EXPECT_TRUE(launcher.blocked());
  EXPECT_THROW(launcher.press("?BUTTON2"), ScriptError);
  // Closing the picker with no report ends the second designer, which gives control back to the
  // launcher.
  ui.window("Select a Report").close();
  EXPECT_FALSE(launcher.blocked());
  EXPECT_EQ(launcher.text("?BUTTON3"), "Report Control File (RCF)");
  EXPECT_EQ(launcher.text("?BUTTON10"), "Dual RCF comparison");
}

}  // namespace
