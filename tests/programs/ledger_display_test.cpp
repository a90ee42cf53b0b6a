// The ledger editor and the ledger checker on a real X server, driven by the keyboard alone: the
// company by its button's access letter, the login typed with Tab between its entries and Enter,
// F6, Tab to a launcher button and Enter on it, a form typed into and finished by the access letter
// of "&OK" (or Enter on its button), Esc, and the "&File" menu. What the tables and the company
// folder hold afterwards is checked.
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ledger/dummy_open.h"
#include "ledger/ledger_frame.h"
#include "ledger/scans/gl_scans.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/sys/program_runner.h"
#include "shell/utility_startup.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tests/support/two_stations.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

struct LedgerOnDisplay : rt::qt::DisplayFixture {
  fixture::SuiteInstallation installation;
  LedgerOnDisplay() { fixture::makeDemoInstallation(installation.folder()); }

  std::filesystem::path company() const { return installation.folder() / "DATA" / "DEMO1"; }

  // The highlighted company by "C&ontinue", then the login typed and Enter on "OK".
  void chooseAndLogIn(const std::string& user, const std::string& password) {
    view("Select Company");
    key("alt+o");
    WindowView& login = view("Login");
    expectShownWhole(login, "login");
    typeText(user);
    key("Tab");
    typeText(password);
    auto* typed = qobject_cast<QLineEdit*>(control("Login", "?Password"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->echoMode(), QLineEdit::Password);
    expectShown(login.shell(), "login-typed");
    key("Return");
    EXPECT_FALSE(isOpen("Login"));
  }
  // Esc closes the windows named, top first; the "&File" menu ends the program.
  void closeAndExit(const std::vector<std::string>& windows) {
    for (const std::string& caption : windows) {
      key("Escape");
      EXPECT_FALSE(isOpen(caption)) << caption;
    }
    key("alt+f");
    key("x");  // "E&xit"
    EXPECT_TRUE(run_->ended());
  }
};

// A balance typed last, with the focus still in its field, then "&OK" by Alt+O: the value must reach the record.
TEST_F(LedgerOnDisplay, TheLedgerEditorAddsABalanceTypedWithTheKeyboard) {
  const ledger::LedgerTool fenwik = ledger::ledgerEditor(ledger::DummyOpen);
  start([&] { shell::UtilityStartup(shell::FENWIK, [&] { ledger::Main(fenwik); }); });
  chooseAndLogIn("JQ", "secret");

  key("F6");
  expectShownWhole(view("Dummy"), "launcher");
  for (int i = 0; i < 3; ++i) key("Tab");  // from "GLAtu" to "GLBal"
  key("Return");
  const std::string browse = "Browse the GLtrn File";
  expectShownWhole(view(browse), "browse");
  key("Insert");
  const std::string form = "Record Will Be Added  (New)";
  expectShownWhole(view(form), "form");
  for (const char* typed : {"1", "BUD", "999"}) {
    typeText(typed);
    key("Tab");
  }
  typeText("1111");
  key("alt+o");
  EXPECT_FALSE(isOpen(form));
  // "&Cancel" by its access letter after a change asks first, as a click does.
  key("Insert");
  typeText("2");
  key("alt+c");
  QWidget* question = activeWindow();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->windowTitle().toStdString(), "Update Cancelled");
  key("alt+y");
  EXPECT_FALSE(isOpen(form));
  closeAndExit({browse, "Dummy"});

  rt::TableDecl inCompany = GLbalDecl;
  std::string file = (company() / "GLbal.BTV").string();
  inCompany.file = file.c_str();
  std::vector<GLbalRecord> balances = fixture::stored<GLbalRecord>(inCompany, GLB_K_GLA);
  auto added = std::find_if(balances.begin(), balances.end(),
                            [](const GLbalRecord& b) { return b.GLA_SYSID == 1 && b.YEAR.clipped() == "BUD"; });
  ASSERT_NE(added, balances.end());
  EXPECT_EQ(added->PBN_NUM, 999);
  EXPECT_EQ(static_cast<double>(added->OPEN), 1111.0);
}

// "Amt:" of a transaction typed as "12x", which its picture refuses: OK clicked, OK by Alt+O and the
// tool bar's History button each stop where Enter stops. The form stays with "12x" shown and the
// transaction keeps its amount; put back as it was, the form is cancelled.
TEST_F(LedgerOnDisplay, ARefusedAmountStopsOkHoweverItIsPressed) {
  const ledger::LedgerTool fenwik = ledger::ledgerEditor(ledger::DummyOpen);
  start([&] { shell::UtilityStartup(shell::FENWIK, [&] { ledger::Main(fenwik); }); });
  chooseAndLogIn("JQ", "secret");
  key("F6");
  view("Dummy");
  for (int i = 0; i < 2; ++i) key("Tab");  // from "GLAtu" to "GLTrn"
  key("Return");
  const std::string browse = "Browse the GLtrn File";
  click(control(browse, "?CHANGE"));
  const std::string form = "Changing a GLtrn Record";
  expectShownWhole(view(form), "form");
  rt::TableDecl inCompany = GLtrnDecl;
  std::string file = (company() / "GLtrn.BTV").string();
  inCompany.file = file.c_str();

  auto* amount = qobject_cast<QLineEdit*>(control(form, "?GLT:AMT"));
  ASSERT_NE(amount, nullptr);
  QToolBar* tools = run_->desktop().frame()->shell()->findChild<QToolBar*>();
  ASSERT_NE(tools, nullptr);
  QWidget* history = nullptr;
  for (QAction* action : tools->actions()) {
    if (action->toolTip().startsWith("Recall")) history = tools->widgetForAction(action);
  }
  ASSERT_NE(history, nullptr);
  const std::vector<Press> presses = {
      {"click", [&] { click(control(form, "?OK")); }},
      {"alt+o", [&] { key("alt+o"); }},
      {"tool-bar", [&] { click(history); }},
  };
  expectRefusedTextStopsEveryPress(form, amount, presses,
                                   [&] { return fixture::storedBytes<GLtrnRecord>(inCompany, GLT_K__); });
  closeAndExit({browse, "Dummy"});
}

// Another station deletes every transaction while the GLtrn browse shows them; End reads the
// list afresh, empty: Change and Delete are disabled, and Ctrl+Enter, a double click and the Delete
// key open no form on a transaction that is gone, nor any message.
TEST_F(LedgerOnDisplay, EndOnAListAnotherStationEmptiedOffersNoChangeOrDelete) {
  const ledger::LedgerTool fenwik = ledger::ledgerEditor(ledger::DummyOpen);
  start([&] { shell::UtilityStartup(shell::FENWIK, [&] { ledger::Main(fenwik); }); });
  chooseAndLogIn("JQ", "secret");
  key("F6");
  view("Dummy");
  for (int i = 0; i < 2; ++i) key("Tab");  // from "GLAtu" to "GLTrn"
  key("Return");
  const std::string browse = "Browse the GLtrn File";
  expectShownWhole(view(browse), "browse");
  ASSERT_TRUE(control(browse, "?CHANGE")->isEnabled());

  rt::TableDecl inCompany = GLtrnDecl;
  std::string file = (company() / "GLtrn.BTV").string();
  inCompany.file = file.c_str();
  for (const GLtrnRecord& transaction : fixture::stored<GLtrnRecord>(inCompany, GLT_K__)) {
    fixture::deleteElsewhere(inCompany, GLT_K__, transaction);
  }
  ASSERT_TRUE(fixture::stored<GLtrnRecord>(inCompany, GLT_K__).empty());

  click(control(browse, "?LIST"));
  key("End");
  auto* rows = control(browse, "?LIST")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  waitFor([&] { return rows->rowCount() == 0; });
  EXPECT_EQ(rows->rowCount(), 0);
  EXPECT_FALSE(control(browse, "?CHANGE")->isEnabled());
  EXPECT_FALSE(control(browse, "?DELETE")->isEnabled());
  key("ctrl+Return");
  click(rows->viewport(), {}, 1, 2);
  key("Delete");
  settle();
  EXPECT_FALSE(isOpen("Changing a GLtrn Record"));
  EXPECT_FALSE(isOpen("Record Will Be Deleted"));
  EXPECT_EQ(activeWindow(), view(browse).shell()->window()) << "no form and no message in front";
  expectShown(view(browse).shell(), "emptied");
  closeAndExit({browse, "Dummy"});
}

// A scan by code of account 2100 writes its log into the company folder.
TEST_F(LedgerOnDisplay, TheLedgerCheckerScansAnAccountTypedWithTheKeyboard) {
  rt::ProgramCallRecorder viewer;  // the log's viewer is not started
  const ledger::LedgerTool ostrav = ledger::ledgerChecker(ledger::Test);
  start([&] { shell::UtilityStartup(shell::OSTRAV, [&] { ledger::Main(ostrav); }); });
  chooseAndLogIn("ZQ", "");

  key("F6");
  expectShownWhole(view("GL Scans"), "scans");
  for (int i = 0; i < 4; ++i) key("Tab");  // from "GL Report (Batch/Year)" to "GLtrn by Code"
  key("Return");
  const std::string scan = "Scan GLT by GLT:code";
  expectShownWhole(view(scan), "scan");
  typeText("2100");
  for (int i = 0; i < 4; ++i) key("Tab");  // to "Scan"
  key("Return");
  // The scan runs on its own; the log is complete once it is shown in the viewer.
  std::string log;
  waitFor([&] {
    for (const auto& entry : std::filesystem::directory_iterator(company())) {
      if (entry.path().filename().string().starts_with("GLLog_") && viewer.calls().size() == 1) {
        log = fixture::fileBytes(entry.path());
      }
    }
    return !log.empty();
  });
  EXPECT_TRUE(log.starts_with("Report of totals per GLT:CODE for GL Account = \"2100\"")) << log;
  EXPECT_NE(log.find("\nCARPETCO"), std::string::npos) << log;
  closeAndExit({scan, "GL Scans"});
}

}  // namespace
