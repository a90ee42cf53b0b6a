// The report designer as a user runs it, on the demo installation: start-up, sign-on, the
// launcher, a new report file type through the file type browse and form, and the settings and
// window positions written back when everything is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/raptiq/raptiq_program.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/text.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/headless.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tools/demo_installation.h"

namespace {

using namespace rt::ui;

using Rows = std::vector<std::vector<std::string>>;

// The rows of a list as a user reads them, each cell without its padding.
Rows shown(const HeadlessWindow& w, std::string_view list) {
  Rows rows = w.rows(list);
  for (auto& row : rows) {
    for (auto& cell : row) cell = std::string(rt::trim(cell));
  }
  return rows;
}

// The report file types in the signed-on company's folder, read from the file.
std::vector<KErftRecord> storedFileTypes() {
  rt::TableDecl inCompany = KErftDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERFT.BTV";
  return fixture::stored<KErftRecord>(inCompany, RFT_K__);
}

TEST(Raptiq, AUserAddsAReportFileTypeToTheFirstDemoCompany) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());

  Headless ui(RunRaptiq);
  HeadlessWindow frame(ui, ui.windows().at(0).id);
  HeadlessWindow signOn = ui.window("Sign On");
  EXPECT_EQ(shown(signOn, "?List"), (Rows{{"DEMO1", "Harbour Floor Coverings"},
                                          {"DEMO2", "Northgate Carpet Mills"},
                                          {"DEMO3", "Bayside Rugs (old layouts)"}}));
  EXPECT_EQ(signOn.choice("?List"), 1);  // the company opened last
  signOn.press("?OK");
  frame.tick();
  EXPECT_EQ(frame.title(), "KELVO RAPTIQ for Pervasive.SQL - Harbour Floor Coverings");

  frame.key(Key::F(6));  // Edit, "&Dummy"
  HeadlessWindow launcher = ui.window("Report Designer");
  launcher.press("?RFTBUTTON");
  HeadlessWindow browse = ui.window("Browse the KErft File");
  EXPECT_NE(browse.thread(), launcher.thread());
  EXPECT_EQ(shown(browse, "?LIST"), (Rows{{"1", "INV", "Invoices"}, {"2", "ORD", "Orders"}}));

  browse.press("?INSERT:3");
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Adding a KErft Record");
  EXPECT_EQ(rt::trim(form.value("?RFT:SYSID")), "3");
  form.type("?RFT:FILETYPE", "Credit Notes");
  form.type("?RFT:TYPE", "CRN");
  form.press("?OK");
  EXPECT_FALSE(form.isOpen());
  EXPECT_EQ(shown(browse, "?LIST"),
            (Rows{{"1", "INV", "Invoices"}, {"2", "ORD", "Orders"}, {"3", "CRN", "Credit Notes"}}));
  EXPECT_EQ(browse.choice("?LIST"), 3);

  std::vector<KErftRecord> types = storedFileTypes();
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[2].SysID, 3);
  EXPECT_EQ(types[2].Type.str(), "CRN");
  EXPECT_EQ(types[2].FileType.str(), "Credit Notes");

  browse.press("?CLOSE");
  launcher.press("?BUTTON9");
  frame.press("?Exit");
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(rt::getIni("SETUP", "KEL:LastOpenedCompanyCode", "", "TarvinUtil.INI"), "DEMO1");
  EXPECT_EQ(rt::getIni("SETUP", "KEL:BaseFontSize", "", "TarvinUtil.INI"), "9");
  for (const char* window : {"Main", "DummyOpen", "BrowseRFT", "UpdateRFT"}) {
    EXPECT_EQ(rt::getIni(window, "Maximize", "", "TarvinUtil.INI"), "No") << window;
  }
}

TEST(Raptiq, TheFramesEditMenuWorksOnTheFocusedEntryAndItsHelpSaysThereIsNone) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  Headless ui(RunRaptiq);
  HeadlessWindow frame(ui, ui.windows().at(0).id);
  ui.window("Sign On").press("?OK");
  frame.key(Key::F(6));
  ui.window("Report Designer").press("?RFTBUTTON");
  ui.window("Browse the KErft File").press("?INSERT:3");
  HeadlessWindow form = ui.active();

  form.type("?RFT:FILETYPE", "CRN");
  frame.press("?Cut");
  EXPECT_EQ(form.value("?RFT:FILETYPE"), "");
  form.tabTo("?RFT:TYPE");
  frame.press("?Paste");
  EXPECT_EQ(form.value("?RFT:TYPE"), "CRN");
  ui.setClipboard("Credit Notes");  // copied in another program
  form.tabTo("?RFT:FILETYPE");
  frame.press("?Paste");
  form.tabTo("?RFT:SYSID");  // read-only: copied, never cut
  frame.press("?Cut");
  EXPECT_EQ(rt::trim(ui.clipboard()), "3");
  EXPECT_EQ(rt::trim(form.value("?RFT:SYSID")), "3");
  form.press("?OK");
  std::vector<KErftRecord> types = storedFileTypes();
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[2].Type.str(), "CRN");
  EXPECT_EQ(types[2].FileType.str(), "Credit Notes");

  for (const char* help : {"?HelpContents", "?HelpSearch", "?HelpOnHelp"}) {
    ui.answerMessage(Button::Ok);
    frame.press(help);
    EXPECT_EQ(ui.messages().back().caption, "Help") << help;
    EXPECT_EQ(ui.messages().back().text, "There is no help file installed.") << help;
  }
}

}  // namespace
