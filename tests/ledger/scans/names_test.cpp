// The company look-ups (GetCentral, GetAddress), the names browse "Names" and the scan by name
// "GLT Scan by EGL", and both scans in the demo installation as a user of ostrav meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ledger/scans/company_lookups.h"
#include "ledger/scans/gl_scans.h"
#include "ledger/scans/name_files.h"
#include "ledger/scans/scan_by_egl.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/sys/program_runner.h"
#include "runtime/ui/window.h"
#include "tests/ledger/ledger_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tools/demo_installation.h"
#include "tools/fixture/central_records.h"
#include "tools/fixture/installation_builder.h"

namespace ledger {
namespace {

using namespace rt::ui;
namespace ui = rt::ui;

// Runs `call` on the program's thread each time the user presses "?Go".
std::function<void()> launcher(std::function<void()> call) {
  // The returned program owns its copy of the callable, so it may run after launcher has returned.
  // The window and its button number are made afresh on each run.
  return [call = std::move(call)] {
    int go = 0;
    ui::Window w(
        ui::window("Launcher", {0, 0, 80, 30}).controls({ui::button("?Go", "Go", {4, 4, 40, 14}).numbered(go)}));
    w.open();
    while (w.accept()) {
      // The call is made from inside the accept loop, so any message it shows comes up while the
      // Launcher window is still open, and the loop carries on afterwards.
      if (ui::accepted() == go) call();
    }
  };
}

// Gathers the lines of the GLLog_ files directly in the folder. A directory is read in no fixed
// order, so comparing the result line by line needs a folder that holds a single log.
std::vector<std::string> logLines(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    if (!f.path().filename().string().starts_with("GLLog_")) continue;
    std::ifstream in(f.path(), std::ios::binary);
    // The file is opened in binary and getline cuts at the LF only, so the character dropped here
    // is the CR left at the end of the line. The logs must therefore end their lines in CR LF.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  }
  return lines;
}

// The record gets its own SYSID and, in ECM_SYSID, the owner it shares with a name code. CODE is
// cut from the first four characters of the name, so "Carpet Co Mills" gets "Carp".
PBeamRecord address(std::int32_t sysid, std::int32_t owner, std::string_view name) {
  PBeamRecord r{};
  r.SYSID = sysid;
  r.ECM_SYSID = owner;
  r.TYPE = "M";
  r.CODE = name.substr(0, 4);
  r.NAME = name;
  return r;
}

PBeglRecord nameCode(std::int32_t sysid, std::int32_t owner, std::string_view type, std::string_view code) {
  PBeglRecord r{};
  r.SYSID = sysid;
  r.ECM_SYSID = owner;
  // "S" marks a supplier and "D" a customer: the tests below find the "S" codes in the Names
  // browse and the "D" code in the customers' report.
  r.PBS_C1 = type;
  r.CODE = code;
  return r;
}

struct NamesTest : ::testing::Test {
  fixture::ScratchFolder folder;

  // Writes the tables both scans and look-ups read. It must run before a test starts its program.
  // The tables hang together by value: owners 10, 20 and 30 join name codes to addresses, and the
  // codes join name codes to ledger rows.
  void companyTables() {
    fixture::InstallationBuilder build(folder.path());
    // Record 12 is added to the usual ones so that a test can ask for a number that is in the file
    // and yet unknown to GetCentral.
    std::vector<CentralRecord> central = fixture::centralRecords("Harbour");
    CentralRecord twelve{};
    twelve.NUM = 12;
    twelve.BODY = "twelve";
    central.push_back(twelve);
    build.table<CentralRecord>(CentralDecl, "Central.BTV", central);
    // Just this address has all its parts filled in; the other two have a name alone, which shows
    // how the text closes up when parts are blank.
    PBeamRecord full = address(2, 20, "Carpet Co Mills");
    full.ADD1 = "12 Loom Street";
    full.ADD2 = "Unit 4";
    full.CITY = "Dalton";
    full.STATE = "GA";
    full.ZIP = "30720";
    full.COUNTRY = "1";
    full.PH_A = "706";
    full.PH_N = "5550142";
    full.FX_A = "706";
    full.FX_N = "5550143";
    build.table<PBeamRecord>(PBeamCompanyDecl, "PBEAM.BTV",
                             std::vector<PBeamRecord>{address(1, 10, "Acme"), full, address(3, 30, "Kelso Hotel")});
    build.table<PBeglRecord>(PBeglCompanyDecl, "PBEGL.BTV",
                             std::vector<PBeglRecord>{nameCode(1, 10, "S", "ACME"), nameCode(2, 20, "S", "CARPETCO"),
                                                      nameCode(3, 30, "D", "KELSO")});
    auto row = [](std::int32_t sysid, std::string_view code, std::string_view sign, double amount) {
      GLtrnRecord r{};
      r.SYSID = sysid;
      r.GLA_SYSID = 7;
      r.CODE = code;
      r.SIGN = sign;
      r.AMT = amount;
      // Batch, reference and date follow from the SYSID, so a logged line can be traced to its
      // row: row 2 has batch 102 and reference "R2".
      r.BATCH = 100 + sysid;
      r.REF = "R" + std::to_string(sysid);
      r.DATE = 80000 + sysid;
      return r;
    };
    build.table<GLtrnRecord>(GLtrnDecl, "GLtrn.BTV",
                             std::vector<GLtrnRecord>{row(1, "CARPETCO", "D", 412.5), row(2, "CARPETCO", "C", 200),
                                                      row(3, "ACME", "C", 10), row(4, "KELSO", "D", 5)});
  }
};

TEST_F(NamesTest, GetCentralWarnsOfAnUnknownNumberAndOfARecordItCannotRead) {
  companyTables();
  CentralRecord twelve{}, missing{};
  // The 99 is there to be overwritten: finding 0 afterwards proves that a failed look-up hands
  // back an empty record.
  missing.NUM = 99;
  Headless ui(launcher([&] {
    twelve = GetCentral(12);
    missing = GetCentral(5);
  }));
  // Both answers are queued before the button is pressed, one for each message, because that
  // single press runs both look-ups.
  ui.answerMessage(Button::Ok);
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].caption, "Warning");
  EXPECT_EQ(ui.messages()[0].text,
            "An unknown GetCentral number (12) was detected.||Please contact your software vendor.");
  // The unknown number brings a warning only; the record is still read and returned.
  EXPECT_EQ(twelve.NUM, 12);
  EXPECT_EQ(twelve.BODY.str(), "twelve");
  EXPECT_EQ(ui.messages()[1].text,
            "Unable to access Central file.||Please contact your Software|vendor as soon as possible.||"
            "Record Number is: 5|Open Count is: 1||Central Error: 35 Record Not Found");
  EXPECT_EQ(missing.NUM, 0);
  EXPECT_EQ(missing.BODY.str(), "");
}

TEST_F(NamesTest, GetAddressBuildsTheTextOfTheChosenTable) {
  companyTables();
  struct Case {
    std::int32_t sysid;
    std::string type;
    std::string phones;
    std::string text;
  };
  // Blank street lines drop out together with their line breaks, while the city line keeps its
  // break even when empty. "Acme" thus gives the name, an empty city line and a blank line, hence
  // three breaks. Phone and fax follow only when "Y" is passed and the address has them. An
  // unknown type or SYSID gives the same layout with no name.
  const std::vector<Case> cases = {
      {1, "EAM", "Y", "Acme\n\n\n"},
      {2, "", "N", "Carpet Co Mills\n12 Loom Street\nUnit 4\nDalton, GA  30720\n\n"},
      {2, "EAM", "Y",
       "Carpet Co Mills\n12 Loom Street\nUnit 4\nDalton, GA  30720\n\nPhone: 1 (706) 5550142\nFax: 1 (706) 5550143"},
      {3, "EAM3", "N", "Kelso Hotel\n\n\n"},
      {2, "XYZ", "Y", "\n\n\n"},
      {9, "EAM", "N", "\n\n\n"},  // no such address: nobody else's
  };
  std::vector<std::string> texts;
  Headless ui([&] {
    for (const Case& c : cases) texts.push_back(GetAddress(c.sysid, c.type, 0, c.phones));
  });
  EXPECT_TRUE(ui.messages().empty());
  // The sizes must agree before the loop indexes both vectors.
  ASSERT_EQ(texts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(texts[i], cases[i].text) << i;
}

TEST_F(NamesTest, TheScanByNamePicksANameInTheNamesBrowseAndLogsItsRows) {
  companyTables();
  rt::ProgramCallRecorder viewer;
  Headless ui(GLTScanByEGL);
  ui.press("?Lookup");
  HeadlessWindow names = ui.window("Names");
  EXPECT_EQ(names.rows("?LIST").size(), 2u);  // the suppliers only
  EXPECT_EQ(names.rows("?LIST")[0][0], "ACME");
  // Rows are chosen counting from 1 but indexed from 0 in rows(), so 2 picks CARPETCO, the row
  // after ACME.
  names.choose("?LIST", 2);
  EXPECT_EQ(names.value("?Address"), "Carpet Co Mills\n12 Loom Street\nUnit 4\nDalton, GA  30720\n\n");
  names.press("?SELECT");
  EXPECT_EQ(ui.active().value("?Code"), "CARPETCO");
  ui.press("?LogDetail");
  ui.press("?Scan");
  // Debits count as negative and credits as positive: the total goes from 0 to -412.50 with row 1,
  // then up by 200.00 to -212.50 with row 2. The rows of ACME and KELSO stay out because only the
  // chosen code is scanned.
  EXPECT_EQ(logLines(folder.path()), (std::vector<std::string>{
                                         "Report of GLT totals per GLT:CODE for suppliers code = \"CARPETCO\"",
                                         std::string(40, '-'),
                                         " Bat=101 Ref=R1 Sys=1 S=D A=-412.50 Tot=-412.50",
                                         " Bat=102 Ref=R2 Sys=2 S=C A=200.00 Tot=-212.50",
                                         "Code=CARPETCO total$=-212.50",
                                         std::string(40, '-'),
                                     }));
  ASSERT_EQ(viewer.calls().size(), 1u);
  // The scan must not wait for the viewer to end.
  EXPECT_FALSE(viewer.calls()[0].wait);
}

TEST_F(NamesTest, AllCustomersWithoutDetail) {
  companyTables();
  rt::ProgramCallRecorder viewer;
  Headless ui(GLTScanByEGL);
  // The window starts on suppliers, as the look-up in the previous test shows, so customers have
  // to be chosen first.
  ui.press("?NameType:Customers");
  ui.press("?AllNames");
  ui.press("?Scan");
  // KELSO is the only "D" name, and its single debit of 5 gives -5.00. Without detail the row
  // itself is not listed.
  EXPECT_EQ(logLines(folder.path()),
            (std::vector<std::string>{"Report of GLT totals per GLT:CODE for all customers", std::string(40, '-'),
                                      "Code=KELSO total$=-5.00", std::string(40, '-'), "Report complete"}));
}

TEST(DemoScans, TheDemoShowsAnOutOfBalanceSupplierOn2100AndListsItsSuppliers) {
  fixture::ScratchFolder folder;
  fixture::makeDemoInstallation(folder.path());
  rt::ProgramCallRecorder viewer;
  Headless ui(ledgertest::program(shell::OSTRAV, ledgerChecker(ledger::Test)));
  ledgertest::chooseAndLogIn(ui, "ZQ");
  ledgertest::frame(ui).key(Key::F(6));
  HeadlessWindow scans = ui.window("GL Scans");
  scans.press("?ScanByCode");
  HeadlessWindow byCode = ui.window("Scan GLT by GLT:code");
  byCode.type("?L:ACCTCODE", "2100");
  byCode.press("?Scan");
  // The scan may still be at work in a window on top of its own; the tick goes to whichever window
  // is uppermost on that thread, so that the log is finished before it is read.
  ui.topWindow(byCode.thread()).tick();
  // The log lands in the data folder of the company logged in to, not in the root of the
  // installation.
  std::vector<std::string> lines = logLines(folder.path() / "DATA" / "DEMO1");
  // The report lists just the codes whose posted rows do not balance, so a line for CARPETCO means
  // it is out of balance. The trailing space keeps longer codes from matching.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("CARPETCO "); }));
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("UNDERLAY"); }));
  EXPECT_EQ(lines.back(), "Report complete");
  byCode.press("?Close");
  scans.press("?ScanByEGL");
  ui.window("GLT Scan by EGL").press("?Lookup");
  HeadlessWindow names = ui.window("Names");
  std::vector<std::vector<std::string>> rows = names.rows("?LIST");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "CARPETCO");
  // This address has no second street line, so the city follows the street directly.
  EXPECT_EQ(names.value("?Address"), "Carpet Co Mills\n12 Loom Street\nDalton, GA  30720\n\n");
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace ledger
