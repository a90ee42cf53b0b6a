// The control browses and the side-by-side comparison: the limited tabs wait for a report chosen
// through the report format list, the one-report list never leaves its report, the add buttons
// refresh or reload as each browse does, the clone of one control copies what it read again (and
// nothing when there is nothing to read), and the two comparison lists move independently.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/designer/browse_rcf.h"
#include "reports/designer/browse_rdf.h"
#include "reports/designer/dual_rcf_view.h"
#include "reports/launcher/dummy_open.h"
#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "shell/guarded_open.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/child_process.h"

namespace {

using namespace rt::ui;
using designtest::storedControls;

const KErftRecord kControlBrowseTypes[] = {fixture::fileType(1, "ORD", "Orders"),
                                           fixture::fileType(2, "INV", "Invoices")};
const KErdfRecord kControlBrowseFormats[] = {fixture::format(1, 2, "Invoice"), fixture::format(3, 1, "Order list"),
                                             fixture::format(5, 1, "Empty")};

KErcfRecord typed(KErcfRecord r, std::string_view level, std::string_view fieldType, std::int32_t sequence) {
  r.Level = level;
  r.FieldType = fieldType;
  r.Sequence = sequence;
  return r;
}

// Report 1: a body with a field, a constant and a group; report 3: a body with a field; report 4
// (no format): a line of its own.
const KErcfRecord kControlBrowseControls[] = {
    typed(designtest::control(10, 10, 1, "Body", 0, 0), "B", "Other", 0),
    typed(designtest::control(11, 10, 1, "Customer", 100, 100), "F", "Variable", 1),
    typed(designtest::control(12, 10, 1, "Invoice", 100, 400), "F", "Constant", 2),
    typed(designtest::control(13, 10, 1, "Address", 100, 700), "G", "Group", 3),
    typed(designtest::control(30, 30, 3, "Body", 0, 0), "B", "Other", 0),
    typed(designtest::control(31, 30, 3, "Amount", 200, 200), "F", "Variable", 1),
    typed(designtest::control(40, 40, 4, "Rule", 0, 0), "L", "Other", 0),
};

std::vector<std::string> columnTexts(const std::vector<std::vector<std::string>>& rows, std::size_t c) {
  std::vector<std::string> values;
  for (const auto& row : rows) values.emplace_back(rt::trim(row.at(c)));
  return values;
}
std::vector<std::string> ids(const HeadlessWindow& w, std::string_view list = "?LIST") {
  return columnTexts(w.rows(list), 0);
}
using Ids = std::vector<std::string>;

struct AllControls : ::testing::Test {
  explicit AllControls(std::span<const KErcfRecord> controls = kControlBrowseControls)
      : reports{kControlBrowseTypes, {}, {}, kControlBrowseFormats, controls} {}
  designtest::Reports reports;
  Headless ui{BrowseRCF};

  // "Select KErdf" on the current tab, choosing report format row `row` of the format list
  // (source type, then code: 3, 5, 1).
  void chooseReport(std::string_view button, int row) {
    ui.press(button);
    ASSERT_EQ(ui.active().title(), "Browse the KErdf File");
    ui.choose("?LIST", row);
    ui.press("?SELECT");
  }
  std::string padded(std::string_view name) { return std::string(name) + std::string(60 - name.size(), ' '); }
};

TEST_F(AllControls, TheLimitedTabsWaitForAReportAndOnlyTheFirstTitlesTheWindow) {
  EXPECT_EQ(ui.active().title(), "Select KErdf");
  EXPECT_TRUE(ui.active().rows("?LIST").empty());
  ui.press("?TAB2");
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "12", "13", "30", "31", "40"}));
  ui.press("?TAB4");
  EXPECT_EQ(ids(ui.active()).size(), 7u);
  ui.press("?TAB5");
  EXPECT_TRUE(ui.active().rows("?LIST").empty());

  chooseReport("?SELECTKERDF:2", 3);  // report 1, chosen on the level tab
  EXPECT_EQ(ui.active().title(), "Select KErdf");
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "12", "13"}));  // by level: B, F, F, G
  ui.press("?TAB1");
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "12", "13"}));  // tree order

  chooseReport("?SELECTKERDF", 1);  // report 3, chosen on the tree tab
  EXPECT_EQ(ui.active().title(), "Browse the KErcf File - ORD  " + padded("Order list"));
  EXPECT_EQ(ids(ui.active()), (Ids{"30", "31"}));
  ui.press("?TAB5");
  EXPECT_EQ(ids(ui.active()), (Ids{"30", "31"}));
}

TEST_F(AllControls, TheFieldNameTellsTheFieldTypeByColourAsTheLegendSays) {
  ui.press("?TAB2");
  std::vector<ListRow> rows = ui.active().control("?LIST").rows;
  ASSERT_EQ(rows.size(), 7u);
  constexpr int kDefault = -1, kMaroon = 0x000080, kGreen = 0x008000, kNavy = 0x800000;
  const int expected[] = {kNavy, kDefault, kMaroon, kGreen, kNavy, kDefault, kNavy};  // 10 11 12 13 30 31 40
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(rows[r].cells.size(), 14u);
    EXPECT_EQ(rows[r].cells[8].colour, expected[r]);
    EXPECT_EQ(rows[r].cells[8].fill, kDefault);
    EXPECT_EQ(rows[r].cells[7].colour, kDefault);
  }
  EXPECT_EQ(rt::trim(rows[2].cells[8].text), "Invoice");
  EXPECT_EQ(ui.active().control("?CONSTANTS").colour, kMaroon);
  EXPECT_EQ(ui.active().control("?GROUPS").colour, kGreen);
  EXPECT_EQ(ui.active().control("?OTHERS").colour, kNavy);
  EXPECT_EQ(ui.active().control("?FIELDS").colour, kDefault);
}

TEST_F(AllControls, CloningATopLevelControlGivesATopLevelOneAndAChildASibling) {
  ui.press("?TAB2");
  ui.choose("?LIST", 1);  // the body of report 1
  ui.answerMessage(Button::Yes);
  ui.press("?CLONE");
  ShownMessage asked = ui.messages().back();
  EXPECT_EQ(asked.caption, "Confirm Clone");
  EXPECT_EQ(asked.text, "OK to duplicate field Body?");
  EXPECT_EQ(asked.icon, Icon::Question);
  EXPECT_EQ(asked.buttons, Button::Yes | Button::No);
  ui.choose("?LIST", 2);  // the customer field
  ui.answerMessage(Button::Yes);
  ui.press("?CLONE");
  ui.choose("?LIST", 3);
  ui.answerMessage(Button::No);
  ui.press("?CLONE");

  std::vector<KErcfRecord> stored = storedControls();
  ASSERT_EQ(stored.size(), 9u);
  const KErcfRecord& body = stored[7];
  EXPECT_EQ(body.SysID, 41);
  EXPECT_EQ(body.ParentSysid, 41);
  EXPECT_EQ(body.RDF_SysID, 1);
  EXPECT_EQ(body.Level.str(), "B");
  const KErcfRecord& field = stored[8];
  EXPECT_EQ(field.SysID, 42);
  EXPECT_EQ(field.ParentSysid, 10);
  EXPECT_EQ(field.Sequence, 1);
  EXPECT_EQ(field.FieldName.str(), "Customer");
  EXPECT_EQ(field.XPOS, 100);
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "12", "13", "30", "31", "40", "41", "42"}));
}

TEST_F(AllControls, CloningOnAnEmptyListAddsNothing) {
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Ok);
  ui.press("?CLONE");  // tab 1, no report chosen
  std::vector<ShownMessage> shown = ui.messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "OK to duplicate field ?");
  EXPECT_EQ(shown[1].caption, "Warning");
  EXPECT_EQ(shown[1].icon, Icon::Exclamation);
  EXPECT_EQ(shown[1].text, "Unable to retrieve current field.||KErcf Error: 35 Record Not Found");
  EXPECT_EQ(storedControls().size(), 7u);
}

// Another station deletes the highlighted control, and perhaps adds one of its own that takes
// its Sys ID: the clone copies neither.
void cloneAfterAnotherStationDeleted(Headless& ui, bool sysIdTaken) {
  ui.press("?TAB2");
  ui.choose("?LIST", 3);
  fixture::ChildProcess other([sysIdTaken](const std::function<void()>&) {
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    record.SysID = 12;
    table.get(RCF_K__);
    table.erase();
    if (sysIdTaken) {
      record = designtest::control(12, 12, 4, "Theirs", 0, 0);
      table.add();
    }
    return rt::errorCode();
  });
  ASSERT_EQ(other.wait(), 0);
  std::size_t stored = storedControls().size();
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Ok);
  ui.press("?CLONE");
  EXPECT_EQ(ui.messages().back().text.substr(0, 33), "Unable to retrieve current field.");
  EXPECT_EQ(storedControls().size(), stored);
}

TEST_F(AllControls, CloningAControlDeletedElsewhereAddsNothing) { cloneAfterAnotherStationDeleted(ui, false); }

TEST_F(AllControls, CloningAControlWhoseSysIdAnotherStationsControlTookAddsNothing) {
  cloneAfterAnotherStationDeleted(ui, true);
}

// The box form adds a copy of the highlighted control's place in its report. The browse does not
// force a reload for it, but it reloads as it gains the focus back from the form.
TEST_F(AllControls, TheBoxButtonAddsABoxWhereTheHighlightedControlStands) {
  ui.press("?TAB2");
  ui.choose("?LIST", 6);  // the amount field of report 3
  ui.press("?BOX");
  ASSERT_EQ(ui.active().title(), "RCF draw BOX");
  ui.press("?OK");
  ASSERT_EQ(storedControls().size(), 8u);
  EXPECT_EQ(storedControls().back().Level.str(), "X");
  EXPECT_EQ(storedControls().back().RDF_SysID, 3);
  EXPECT_EQ(storedControls().back().ParentSysid, 30);
  EXPECT_EQ(ids(ui.active()).size(), 8u);
}

// BrowseRCF:K_RDF called from a window of the test, as the report format list calls it, with
// format `report` in the thread's KErdf buffer.
struct OneReport : ::testing::Test {
  OneReport() : reports{kControlBrowseTypes, {}, {}, kControlBrowseFormats, kControlBrowseControls} {}
  designtest::Reports reports;
  std::int32_t report = 1;
  std::int32_t response = -1;
  Headless ui{[this] {
    Window w(window("Caller", {0, 0, 100, 30}).controls({button("?CALL", "Call", {2, 2, 40, 12})}));
    w.open();
    while (w.accept()) {
      if (accepted() != w.number("?CALL")) continue;
      shell::OpenTableForUse(KErdf, 0);
      RDF.SysID = report;
      KErdf.get(RDF_K__);
      BrowseRCF_K_RDF();
      response = GlobalResponse;
      shell::CloseTableForUse(KErdf);
    }
  }};
};

TEST_F(OneReport, ListsOneReportWhateverIsTypedAndReloadsAfterABox) {
  ui.press("?CALL");
  HeadlessWindow list = ui.active();
  EXPECT_EQ(list.title(), "Browse the KErcf File - INV  " + std::string("Invoice") + std::string(53, ' '));
  EXPECT_EQ(ids(list), (Ids{"10", "11", "12", "13"}));
  EXPECT_EQ(list.text("?MODIFY"), "Modify");
  EXPECT_FALSE(list.visible("?SELECT"));
  for (char c : std::string("3490")) {
    list.typeKey(c, "?LIST");
    EXPECT_EQ(ids(list), (Ids{"10", "11", "12", "13"}));
  }
  ui.choose("?LIST", 2);
  ui.press("?BOX");
  ui.press("?OK");
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "41", "12", "13"}));  // beside the field it copied
  ui.press("?BOX");
  ui.active().type("?RCF:Sequence", "5");
  ui.press("?OK");
  EXPECT_EQ(ids(ui.active()), (Ids{"10", "11", "41", "12", "13", "42"}));
  EXPECT_EQ(ui.active().choice("?LIST"), 6);  // the new box highlighted
  ui.press("?CLOSE");
  EXPECT_EQ(response, 1);
}

struct Callers : ::testing::Test {
  designtest::Reports reports{kControlBrowseTypes, {}, {}, kControlBrowseFormats, kControlBrowseControls};
};

TEST_F(Callers, TheFormatListShowsTheControlsOfTheHighlightedFormatOnItsOwnThread) {
  Headless ui(BrowseRDF);
  ui.choose("?LIST", 3);  // report 1
  ui.press("?BUTTON4");
  HeadlessWindow controls = ui.active();
  EXPECT_EQ(controls.title(), "Browse the KErcf File - INV  Invoice" + std::string(53, ' '));
  EXPECT_EQ(controls.thread(), ui.window("Browse the KErdf File").thread());
  EXPECT_EQ(ids(controls), (Ids{"10", "11", "12", "13"}));
  controls.press("?CLOSE");
  EXPECT_EQ(ui.active().title(), "Browse the KErdf File");
}

TEST_F(Callers, TheLauncherStartsTheControlBrowseAndTheComparisonOnThreadsOfTheirOwn) {
  Headless ui(DummyOpen);
  HeadlessWindow launcher = ui.window("Report Designer");
  launcher.press("?BUTTON3");
  launcher.press("?BUTTON10");
  EXPECT_EQ(ui.window("Select KErdf").thread(), 2);
  EXPECT_EQ(ui.window("Dummy").thread(), 3);
  EXPECT_FALSE(launcher.blocked());
}

// Controls of reports 1, 3 and 5, four each, stored out of order.
std::vector<KErcfRecord> manyControls() {
  std::vector<KErcfRecord> all;
  for (std::int32_t report : {5, 3, 1}) {
    for (std::int32_t n = 3; n >= 0; --n) {
      std::int32_t id = report * 10 + n;
      all.push_back(
          typed(designtest::control(id, report * 10, report, "C" + std::to_string(id), 0, 0), "F", "Variable", n));
    }
  }
  return all;
}

struct Comparison : ::testing::Test {
  Comparison() : reports{kControlBrowseTypes, {}, {}, kControlBrowseFormats, controls} {}
  std::vector<KErcfRecord> controls = manyControls();
  designtest::Reports reports;
  Headless ui{DualRCFview};
};

TEST_F(Comparison, TheTwoListsStartAtTheLowestKeyAndMoveApart) {
  HeadlessWindow w = ui.active();
  EXPECT_EQ(w.title(), "Dummy");
  Ids upper = ids(w, "?LIST");
  ASSERT_FALSE(upper.empty());
  EXPECT_EQ(upper.front(), "10");
  EXPECT_EQ(ids(w, "?LIST:2"), upper);
  EXPECT_EQ(w.rows("?LIST")[0].size(), 15u);

  w.scroll("?LIST:2", Event::PageDown);
  EXPECT_NE(ids(w, "?LIST:2"), upper);
  EXPECT_EQ(ids(w, "?LIST"), upper);

  w.thumb("?LIST", 50);  // the middle of the bar: nothing
  EXPECT_EQ(ids(w, "?LIST"), upper);
  EXPECT_EQ(w.choice("?LIST"), 1);

  w.choose("?LIST", 3);
  Ids lower = ids(w, "?LIST:2");
  w.focus();  // both pages read again where they stand
  EXPECT_EQ(ids(w, "?LIST"), upper);
  EXPECT_EQ(w.choice("?LIST"), 3);
  EXPECT_EQ(ids(w, "?LIST:2"), lower);
  w.choose("?LIST", 1);

  w.typeKey('3', "?LIST");  // on a control of report 1: the first control of report 3
  EXPECT_EQ(columnTexts(w.rows("?LIST"), 2).at(static_cast<std::size_t>(w.choice("?LIST") - 1)), "3");
  EXPECT_EQ(ids(w, "?LIST").at(static_cast<std::size_t>(w.choice("?LIST") - 1)), "30");
  w.typeKey('4', "?LIST:2");  // no report 4: the first control after it
  EXPECT_EQ(ids(w, "?LIST:2").at(static_cast<std::size_t>(w.choice("?LIST:2") - 1)), "50");
  w.press("?CLOSE");
  EXPECT_FALSE(w.isOpen());
}

}  // namespace
