// The scan by code as a user meets it: the log it writes for one account, with and without
// detail, one code, the logs' names, an unknown account, a read error that lasts, the viewer call
// and a viewer that cannot show the log however late it ends, and the window "Scan GLT by
// GLT:code" started from GL Scans, twice at once.
#include "ledger/scans/scan_by_code.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ledger/scans/gl_scans.h"
#include "ledger/scans/name_files.h"
#include "ledger/scans/scan_log.h"
#include "runtime/base/date_time.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/program_runner.h"
#include "tests/ledger/ledger_test_support.h"
#include "tests/ledger/scans/batch_report_support.h"
#include "tests/support/patience.h"

namespace ledger {
namespace {

using namespace rt::ui;

const std::string kDashes(80, '-');

GLaccRecord account(std::int32_t sysid, std::string_view num1) {
  GLaccRecord r{};
  r.SYSID = sysid;
  r.NUM1 = num1;
  return r;
}

GLtrnRecord entry(std::int32_t sysid, std::int32_t account, std::string_view code, std::uint8_t posted,
                  std::string_view sign, double amount, std::string_view ref = "R1", std::int32_t batch = 10) {
  GLtrnRecord r{};
  r.SYSID = sysid;
  r.GLA_SYSID = account;
  r.CODE = code;
  r.POSTED = posted;
  r.SIGN = sign;
  r.AMT = amount;
  r.REF = ref;
  r.BATCH = batch;
  r.TYPE = "G";
  r.DATE = rt::dateOf(3, 1, 2024) + sysid;
  return r;
}

// Account "2100" (SYSID 7): "FRT" out of balance with posted and unposted rows, "ADJ" out of balance
// with a posted row only, "BAL" in balance with an unposted row besides; a row of another account.
std::vector<GLtrnRecord> ledgerRows() {
  return {
      entry(1, 7, "FRT", 1, "D", 100.00, "R1", 11), entry(2, 7, "FRT", 1, "C", 60.00, "R2", 12),
      entry(3, 7, "FRT", 0, "C", 15.50, "R3", 13),  entry(4, 7, "ADJ", 1, "D", 10.25, "R4", 14),
      entry(5, 7, "BAL", 1, "D", 50.00, "R5", 15),  entry(6, 7, "BAL", 1, "C", 50.00, "R6", 15),
      entry(7, 7, "BAL", 0, "D", 5.00, "R7", 16),   entry(8, 3, "FRT", 1, "D", 999.00, "R8", 17),
  };
}

// The company's tables in the folder `at` of the builder.
void companyTables(fixture::InstallationBuilder& build, const std::string& at, const std::vector<GLtrnRecord>& rows) {
  const std::vector<GLaccRecord> accounts = {account(3, "1000"), account(7, "2100")};
  build.table<GLaccRecord>(GLaccDecl, at + "GLacc.BTV", accounts);
  build.table<GLtrnRecord>(GLtrnDecl, at + "GLtrn.BTV", rows);
  PBeglRecord name{};
  name.SYSID = 1;
  name.ECM_SYSID = 40;
  name.PBS_C1 = "S";
  name.CODE = "FRT";
  build.table<PBeglRecord>(PBeglCompanyDecl, at + "PBEGL.BTV", std::vector<PBeglRecord>{name});
  build.table<PBatmRecord>(PBatmCompanyDecl, at + "PBATM.BTV", {});
}

std::vector<std::string> fileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> lines;
  std::string text = all.str(), line;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::filesystem::path> logs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    if (f.path().filename().string().starts_with("GLLog_")) found.push_back(f.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

struct ScanByCodeTest : ::testing::Test {
  fixture::ScratchFolder folder;
  rt::ProgramCallRecorder viewer;

  // Runs the scan on the company folder and answers the lines of the one log it wrote.
  std::vector<std::string> scan(std::string_view accountCode, std::string_view code, std::uint8_t detail,
                                std::uint8_t oneCode, const std::vector<GLtrnRecord>& rows = ledgerRows()) {
    fixture::InstallationBuilder build(folder.path());
    companyTables(build, "", rows);
    std::int32_t response = 0;
    Headless ui([&] {
      GLTprScanByCode(accountCode, code, detail, oneCode);
      response = GlobalResponse;
    });
    if (!ui.ended()) ui.active().tick();
    EXPECT_TRUE(ui.ended());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(response, 1);
    std::vector<std::filesystem::path> written = logs(folder.path());
    EXPECT_EQ(written.size(), 1u);
    if (written.empty()) return {};
    return fileLines(written[0]);
  }
};

TEST_F(ScanByCodeTest, TheLogListsTheOutOfBalanceCodesAndOpensInTheViewer) {
  std::vector<std::string> lines = scan("2100", "", 0, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Report of totals per GLT:CODE for GL Account = \"2100\"",
                       kDashes,
                       "There are 7 GLT records to process for account = 2100",
                       kDashes,
                       "CODE         Posted Bal Unposted Bal",
                       "ADJ                        -10.25         0.00",
                       "FRT                        -40.00        15.50",
                       kDashes,
                       "Total of all GLTRN (not just those listed in report):",
                       "   POSTED Debit   POSTED Credit  UNPOSTED Debit UNPOSTED Credit",
                       "         160.25          110.00            5.00           15.50",
                       "",
                       "     POSTED Bal                    UNPOSTED Bal             Net",
                       "         -50.25                           10.50          -39.75",
                       kDashes,
                       "Report complete",
                   }));
  std::vector<rt::ProgramCall> calls = viewer.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].commandLine, "notepad.exe " + logs(folder.path())[0].filename().string());
  EXPECT_FALSE(calls[0].wait);
}

TEST_F(ScanByCodeTest, DetailListsEachTransactionUnpostedFirstWithItsSubTotal) {
  std::vector<std::string> lines = scan("2100", "", 1, 0);
  const std::string head = "Code       Pst       Batch Reference              GLT:SysID Sgn       Amount    Sub-Total";
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "Report of totals per GLT:CODE for GL Account = \"2100\"",
                kDashes,
                "There are 7 GLT records to process for account = 2100",
                kDashes,
                kDashes,
                "ADJ                        -10.25         0.00",
                kDashes,
                head,
                "ADJ                  1            14 R4                             4 D          10.25       -10.25",
                kDashes,
                "FRT                        -40.00        15.50",
                kDashes,
                head,
                "  UNPOSTED detail:",
                "FRT                  0            13 R3                             3 C          15.50        15.50",
                "  POSTED detail:",
                "FRT                  1            11 R1                             1 D         100.00      -100.00",
                "FRT                  1            12 R2                             2 C          60.00       -40.00",
                kDashes,
                "Total of all GLTRN (not just those listed in report):",
                "   POSTED Debit   POSTED Credit  UNPOSTED Debit UNPOSTED Credit",
                "         160.25          110.00            5.00           15.50",
                "",
                "     POSTED Bal                    UNPOSTED Bal             Net",
                "         -50.25                           10.50          -39.75",
                kDashes,
                "Report complete",
            }));
}

TEST_F(ScanByCodeTest, AnAccountWhoseCodesAllBalanceHasNothingToReport) {
  std::vector<GLtrnRecord> rows = {entry(1, 7, "BAL", 1, "D", 50), entry(2, 7, "BAL", 1, "C", 50)};
  EXPECT_EQ(
      scan("2100", "", 0, 0, rows),
      (std::vector<std::string>{"Report of totals per GLT:CODE for GL Account = \"2100\"", kDashes,
                                "There are 2 GLT records to process for account = 2100", kDashes,
                                "CODE         Posted Bal Unposted Bal",
                                "Nothing to report.  All *posted* GLT:CODE totals are in balance for account = 2100"}));
}

TEST_F(ScanByCodeTest, OneCodeInOtherCaseTakesItsPostedRowsButNotItsUnposted) {
  std::vector<std::string> lines = scan("2100", "frt", 0, 1);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Report of totals per GLT:CODE for GL Account = \"2100\" and GLT:Code = \"frt\"");
  EXPECT_EQ(lines[2], "There are 2 GLT records to process for account = 2100");
  EXPECT_EQ(lines[5], "FRT                        -40.00         0.00");
}

TEST_F(ScanByCodeTest, ALogOfTheSameNameStopsTheScanBeforeItBegins) {
  fixture::InstallationBuilder build(folder.path());
  companyTables(build, "", ledgerRows());
  Headless ui(GLTfpScanByCode);
  ui.type("?L:ACCTCODE", "2100");
  // Logs named for this second and the next few, so that the scan meets one whatever the clock.
  std::int32_t now = rt::clock();
  for (int s = 0; s < 3; ++s) std::ofstream(scanLogFileName(rt::today(), now + s * 100)) << "kept\r\n";
  ui.answerMessage(Button::Ok);
  ui.press("?Scan");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Generated log filename already exists.|(GLLog_"));
  EXPECT_TRUE(ui.messages()[0].text.ends_with(".txt)|Please try again."));
  for (const auto& log : logs(folder.path())) EXPECT_EQ(fileLines(log), std::vector<std::string>{"kept"});
  EXPECT_TRUE(viewer.calls().empty());
  EXPECT_EQ(ui.active().title(), "Scan GLT by GLT:code");
}

TEST_F(ScanByCodeTest, AnUnknownAccountIsToldAndEndsTheLog) {
  fixture::InstallationBuilder build(folder.path());
  companyTables(build, "", ledgerRows());
  Headless ui(GLTfpScanByCode);
  ui.type("?L:ACCTCODE", "9999");
  ui.answerMessage(Button::Ok);
  ui.press("?Scan");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "GLACC error=35 - Record Not Found");
  EXPECT_EQ(fileLines(logs(folder.path()).at(0)),
            (std::vector<std::string>{"Report of totals per GLT:CODE for GL Account = \"9999\"", kDashes,
                                      "GL Scan aborted: GLACC error: 35 - Record Not Found"}));
}

// An account code fills the whole 15-character code group: one with a department is typed in full
// and found.
TEST_F(ScanByCodeTest, TheAccountEntryTakesACodeWithItsDepartment) {
  fixture::InstallationBuilder build(folder.path());
  GLaccRecord withDept = account(9, "5000");
  withDept.DEPT = "010";
  build.table<GLaccRecord>(GLaccDecl, "GLacc.BTV", std::vector<GLaccRecord>{withDept});
  build.table<GLtrnRecord>(GLtrnDecl, "GLtrn.BTV", std::vector<GLtrnRecord>{entry(1, 9, "FRT", 1, "D", 12.00)});
  Headless ui(GLTfpScanByCode);
  ui.type("?L:ACCTCODE", "5000        010");
  ui.press("?Scan");
  if (ui.active().title() != "Scan GLT by GLT:code") ui.active().tick();
  EXPECT_TRUE(ui.messages().empty());
  std::vector<std::string> lines = fileLines(logs(folder.path()).at(0));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Report of totals per GLT:CODE for GL Account = \"5000        010\"");
  EXPECT_EQ(lines[2], "There are 1 GLT records to process for account = 5000        010");
  EXPECT_EQ(lines[5], "FRT                        -12.00         0.00");
}

// A GLtrn that can no longer be read: the unposted rows' error is logged once and ends the scan,
// which still opens its log.
TEST_F(ScanByCodeTest, ALastingReadErrorEndsTheScanWithItsReason) {
  fixture::InstallationBuilder build(folder.path());
  companyTables(build, "", {entry(1, 7, "FRT", 0, "D", 1)});
  Headless ui([] { GLTprScanByCode("2100", "", 0, 0); });
  {
    std::fstream file(folder.path() / "GLtrn.BTV", std::ios::in | std::ios::out | std::ios::binary);
    std::string zeros(4096, '\0');
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  ui.answerMessage(Button::Ok);  // the posted rows' read error
  ui.active().tick();
  EXPECT_TRUE(ui.ended());
  std::vector<std::string> lines = fileLines(logs(folder.path()).at(0));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[2].starts_with("  Unable to access GLtrn.  Error: 90 - ")) << lines[2];
  EXPECT_EQ(lines[3], "GL Scan aborted: " + lines[2].substr(2));
  EXPECT_EQ(viewer.calls().size(), 1u);
}

const LocationRecord kCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};

// The message boxes shown once there are `count` of them. A viewer ends when it will: this waits
// as long as that takes, bounded only for a run that never shows them.
std::vector<ShownMessage> messagesOnceShown(Headless& ui, std::size_t count) {
  fixture::waitUntil([&] { return ui.messages().size() >= count; }, std::chrono::milliseconds(std::chrono::minutes(5)));
  ui.waitIdle();
  return ui.messages();
}

// A viewer that sleeps three seconds and then ends with `exitCode`, writing its process id to
// `pidFile` first; `notepad.exe` of the program map runs it with the log as its argument.
void mapViewer(const std::filesystem::path& pidFile, int exitCode) {
  rt::Installation mapped = rt::installation();
  mapped.programs.set(
      "notepad.exe",
      {"sh", "-c", "echo $$ > '" + pidFile.string() + "'; sleep 3; exit " + std::to_string(exitCode), "viewer"});
  rt::setInstallation(mapped);
}

// Waits until the viewer that wrote `pidFile` has ended and the run-time has collected it.
void waitForViewerEnd(const std::filesystem::path& pidFile) {
  fixture::waitUntil(
      [&] {
        std::ifstream in(pidFile);
        pid_t pid = 0;
        return (in >> pid) && ::kill(pid, 0) != 0;
      },
      std::chrono::milliseconds(std::chrono::minutes(5)));
}

// A viewer that cannot be started, or that ends with an error however long after, is told in the
// scan's window with the program, the log with its folder and the reason; the log is written all
// the same, and the window takes the user's input while the viewer runs.
TEST(ScanLogViewer, AViewerThatCannotShowTheLogIsToldWheneverItEnds) {
  struct Case {
    std::vector<std::string> command;
    std::string reason;
  } cases[] = {
      {{"/no/such/viewer"}, "/no/such/viewer: No such file or directory"},
      {{"false"}, "false ended with exit code 1"},
      {{"sh", "-c", "sleep 3; exit 4", "viewer"}, "sh ended with exit code 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    fixture::ScratchFolder folder;
    fixture::InstallationBuilder build(folder.path());
    companyTables(build, "", ledgerRows());
    rt::Installation mapped = rt::installation();
    mapped.programs.set("notepad.exe", c.command);
    rt::setInstallation(mapped);
    rt::ProgramCallRecorder viewer(true);
    Headless ui(GLTfpScanByCode);
    ui.type("?L:ACCTCODE", "2100");
    ui.answerMessage(Button::Ok);
    ui.press("?Scan");
    ui.active().tick();
    std::vector<std::filesystem::path> written = logs(folder.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fileLines(written[0]).back(), "Report complete");
    ui.type("?L:GLT_CODE", "FRT");  // not held up by the viewer
    EXPECT_EQ(rt::trim(ui.active().value("?L:GLT_CODE")), "FRT");
    std::vector<ShownMessage> shown = messagesOnceShown(ui, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Warning");
    std::string file = (std::filesystem::current_path() / written[0].filename()).string();
    EXPECT_EQ(shown[0].text, "Unable to show the log in the text viewer.||Program: notepad.exe|File: " + file +
                                 "|Reason: " + c.reason);
    EXPECT_EQ(ui.active().title(), "Scan GLT by GLT:code");
  }
}

TEST(ScanLogViewer, AViewerThatShowsTheLogIsNotTold) {
  fixture::ScratchFolder folder;
  fixture::InstallationBuilder build(folder.path());
  companyTables(build, "", ledgerRows());
  std::filesystem::path pidFile = folder.path() / "viewer.pid";
  mapViewer(pidFile, 0);
  rt::ProgramCallRecorder viewer(true);
  Headless ui(GLTfpScanByCode);
  ui.type("?L:ACCTCODE", "2100");
  ui.answerMessage(Button::Ok);
  ui.press("?Scan");
  ui.active().tick();
  waitForViewerEnd(pidFile);
  ui.waitIdle();
  EXPECT_EQ(viewer.calls().size(), 1u);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(ScanByCodeWindow, AViewerThatFailsAfterItsScanWindowClosedIsToldOverTheFrame) {
  shelltest::Installation installation;
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  companyTables(installation.build(), "DATA\\C1\\", ledgerRows());
  std::filesystem::path pidFile = installation.folder() / "viewer.pid";
  mapViewer(pidFile, 4);
  rt::ProgramCallRecorder viewer(true);
  Headless ui(ledgertest::program(shell::OSTRAV, ledgerChecker(ledger::Test)));
  ledgertest::chooseAndLogIn(ui, "ZQ");
  ledgertest::frame(ui).key(Key::F(6));
  ui.window("GL Scans").press("?ScanByCode");
  HeadlessWindow scan = ui.window("Scan GLT by GLT:code");
  scan.type("?L:ACCTCODE", "2100");
  ui.answerMessage(Button::Ok);  // the viewer's failure, to come
  scan.press("?Scan");
  ui.topWindow(scan.thread()).tick();
  scan.close();
  EXPECT_FALSE(scan.isOpen());
  std::vector<ShownMessage> shown = messagesOnceShown(ui, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].thread, 1);
  std::vector<std::filesystem::path> written = logs(installation.folder() / "DATA" / "C1");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(shown[0].text.ends_with("File: " + written[0].string() + "|Reason: sh ended with exit code 4"))
      << shown[0].text;
}

TEST(ScanByCodeWindow, GLtrnByCodeStartsAScanWindowOnANewThreadEachTime) {
  shelltest::Installation installation;
  ledgertest::ledgerInstallation(installation.build(), kCompanies);
  companyTables(installation.build(), "DATA\\C1\\", ledgerRows());
  rt::ProgramCallRecorder viewer;
  Headless ui(ledgertest::program(shell::OSTRAV, ledgerChecker(ledger::Test)));
  ledgertest::chooseAndLogIn(ui, "ZQ");
  ledgertest::frame(ui).key(Key::F(6));
  HeadlessWindow scans = ui.window("GL Scans");
  scans.press("?ScanByCode");
  scans.press("?ScanByCode");
  std::vector<int> threads;
  for (const WindowState& w : ui.windows()) {
    if (w.props.caption == "Scan GLT by GLT:code") threads.push_back(w.thread);
  }
  ASSERT_EQ(threads.size(), 2u);
  EXPECT_NE(threads[0], threads[1]);
  for (int thread : threads) {
    HeadlessWindow scanWindow = ui.topWindow(thread);
    scanWindow.type("?L:ACCTCODE", "2100");
    scanWindow.press("?L:SHOWDETAIL");
    scanWindow.press("?Scan");
    ui.topWindow(thread).tick();
    EXPECT_EQ(ui.topWindow(thread).title(), "Scan GLT by GLT:code");
    // The next scan's log is named for a later second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
  }
  EXPECT_EQ(logs(installation.folder() / "DATA" / "C1").size(), 2u);
  EXPECT_EQ(viewer.calls().size(), 2u);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace ledger
