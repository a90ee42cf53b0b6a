// The GL Scans window of the ledger checker: started by "&GL Scans" (F6) on a thread of its own,
// its controls, the two batch reports its buttons run with its fields, and its position.
#include "ledger/scans/gl_scans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/sys/ini_document.h"
#include "tests/ledger/ledger_test_support.h"
#include "tests/ledger/scans/batch_report_support.h"

namespace ledger {
namespace {

using namespace rt::ui;
using scanstest::batchRow;
using scanstest::item;
using scanstest::yearRow;

const LocationRecord kDemoCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};

struct GLScansTest : ::testing::Test {
  shelltest::Installation installation;

  // ostrav on the company C1 with the given ledger, logged in, GL Scans open.
  HeadlessWindow openScans(Headless& ui) {
    ledgertest::chooseAndLogIn(ui, "ZQ");
    ledgertest::frame(ui).key(Key::F(6));
    return ui.window("GL Scans");
  }
  void ledgerData(const std::vector<GLtrnRecord>& items, const std::vector<PBnumRecord>& numbers) {
    ledgertest::ledgerInstallation(installation.build(), kDemoCompanies);
    scanstest::companyTables(installation.build(), "DATA\\C1\\", items, numbers);
  }
};

std::function<void()> ostrav() { return ledgertest::program(shell::OSTRAV, ledgerChecker(Test)); }

TEST_F(GLScansTest, F6OpensTheWindowOnANewThreadWithItsThirteenControlsInOrder) {
  ledgerData({}, {});
  Headless ui(ostrav());
  HeadlessWindow scans = openScans(ui);
  EXPECT_EQ(scans.thread(), 2);
  struct Expected {
    ControlType type;
    std::string text;
  };
  const std::vector<Expected> expected = {
      {ControlType::Panel, ""},
      {ControlType::Button, "GL Report (Batch/Year)"},
      {ControlType::Check, "Exclude Multi-Year Batch Anomalies"},
      {ControlType::Prompt, "Starting Batch Type:"},
      {ControlType::Entry, ""},
      {ControlType::Prompt, "(G,S,P,T)"},
      {ControlType::Prompt, "Starting Batch Number:"},
      {ControlType::Entry, ""},
      {ControlType::Button, "GLtrn by Code"},
      {ControlType::Button, "GLtrn by EGL (old)"},
      {ControlType::Prompt, "Note: cannot be cancelled."},
      {ControlType::Button, "Old GLRpt (No Batch/Year)"},
      {ControlType::Button, "Cl&ose"},
  };
  WindowState state = scans.state();
  // The frame's tool bar buttons are copies the window holds besides its own controls.
  std::erase_if(state.controls, [](const rt::ui::ControlState& c) { return c.toolbar; });
  ASSERT_EQ(state.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(state.controls[i].type, expected[i].type) << i;
    EXPECT_EQ(state.controls[i].text, expected[i].text) << i;
  }
  EXPECT_EQ(state.controls[4].picture, "@s1");
  EXPECT_EQ(state.controls[7].picture, "@n_6");
  EXPECT_EQ(scans.value("?StartNumber"), "     0");
  // An empty ledger: either report shows nothing and the window stays.
  scans.press("?OldReport");
  scans.press("?GLReport");
  EXPECT_TRUE(ui.previews().empty());
  EXPECT_EQ(ui.active().title(), "GL Scans");
  scans.press("?Close");
  EXPECT_FALSE(scans.isOpen());
  EXPECT_TRUE(ui.messages().empty());
  rt::IniDocument positions(fixture::fileBytes(installation.folder() / "TarvinUtil.INI"));
  EXPECT_TRUE(positions.get("Test", "XPos").has_value());
}

TEST_F(GLScansTest, TheButtonsRunTheReportsWithTheWindowsFields) {
  const rt::Date dec = rt::dateOf(12, 31, 2019), jan = rt::dateOf(1, 1, 2020), mar = rt::dateOf(3, 1, 2019);
  ledgerData({item("G", 1, "D", 50, dec), item("G", 1, "C", 50, jan), item("S", 7, "D", 5, mar)},
             {batchRow(1, "G  ", dec), batchRow(7, "S  ", mar), yearRow(2019)});
  Headless ui(ostrav());
  HeadlessWindow scans = openScans(ui);
  auto run = [&](std::string_view button) {
    ui.answerPreview(false);
    scans.press(button);
    ui.active().tick();
    EXPECT_EQ(ui.active().title(), "GL Scans");
    return scanstest::warningLines(ui.previews().back());
  };
  const std::string s7 = "Batch 7 type S transaction \"R1\" is out of balance (debits=5.00 credits=0.00).";
  const std::string s7Year = "2-Batch 7 is Batch/Year OOB for 2019 - DR=5 CR=0";
  EXPECT_EQ(run("?OldReport"), (std::vector<std::string>{
                                   "Batch 1 type G transaction \"R1\" has credit in different year than debit.", s7}));
  scans.press("?ExcludeMultiYear");
  EXPECT_EQ(run("?OldReport"), (std::vector<std::string>{s7}));
  EXPECT_EQ(run("?GLReport"),
            (std::vector<std::string>{"2-Batch 1 is Batch/Year OOB for 2019 - DR=50 CR=0",
                                      "2-Batch 1 is Batch/Year OOB for 2020 - DR=0 CR=50", s7, s7Year}));
  scans.type("?StartType", "S");
  scans.type("?StartNumber", "5");
  EXPECT_EQ(run("?GLReport"), (std::vector<std::string>{s7, s7Year}));
  scans.type("?StartNumber", "8");
  ui.active().press("?GLReport");  // nothing at or after S 8
  EXPECT_EQ(ui.previews().size(), 4u);
  EXPECT_EQ(ui.active().title(), "GL Scans");
  // Each report's progress window keeps its position under the report's name.
  rt::IniDocument positions(fixture::fileBytes(installation.folder() / "TarvinUtil.INI"));
  EXPECT_TRUE(positions.get("GLTrpBatchTestReport", "XPos").has_value());
  EXPECT_TRUE(positions.get("GLTrpBatchYrOOBReport", "XPos").has_value());
}

// Zone 2 of the frame's status bar names the procedure of the window in front, as every window
// made from the templates does: GL Scans, each scan window it opens, GL Scans again once the scan
// window closes, and "Main Menu" once GL Scans closes too.
TEST_F(GLScansTest, TheStatusNamesTheScanWindowInFront) {
  ledgerData({}, {});
  Headless ui(ostrav());
  HeadlessWindow scans = openScans(ui);
  HeadlessWindow frame = ledgertest::frame(ui);
  auto shown = [&] {
    frame.tick();
    return frame.status(2);
  };
  EXPECT_EQ(shown(), " Test");
  struct Case {
    const char* button;
    const char* title;
    const char* procedure;
  } cases[] = {{"?ScanByCode", "Scan GLT by GLT:code", " GLTfpScanByCode"},
               {"?ScanByEGL", "GLT Scan by EGL", " GLTScanByEGL"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    scans.press(c.button);
    HeadlessWindow scan = ui.active();
    ASSERT_EQ(scan.title(), c.title);
    EXPECT_EQ(shown(), c.procedure);
    scan.press("?Close");
    EXPECT_EQ(ui.active().title(), "GL Scans");
    scans.focus();  // as the front hands GL Scans the focus back
    EXPECT_EQ(shown(), " Test");
  }
  scans.press("?Close");
  EXPECT_EQ(shown(), "Main Menu");
}

}  // namespace
}  // namespace ledger
