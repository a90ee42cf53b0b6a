// The report designer as a user runs it, on the demo installation: start-up, sign-on, the
// launcher, a new report file type through the file type browse and form, and the settings and
// window positions written back when everything is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "programs/raptiq/raptiq_program.h"
#include "reports/editor/editor_main.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/text.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/headless.h"
#include "shell/program_startup.h"
#include "tests/support/child_process.h"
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

// The controls of the demo's "Order Form" in the first company's folder.
std::vector<KErcfRecord> orderFormControls(std::int32_t report) {
  rt::TableDecl inCompany = KErcfDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERCF.BTV";
  std::vector<KErcfRecord> controls;
  for (const KErcfRecord& r : fixture::stored<KErcfRecord>(inCompany, RCF_K__)) {
    if (r.RDF_SysID == report) controls.push_back(r);
  }
  return controls;
}

// Signs on to the first demo company and opens "Order Form" on the canvas; answers the canvas
// and the report's Sys ID.
HeadlessWindow openOrderForm(Headless& ui, std::int32_t& report) {
  HeadlessWindow frame(ui, ui.windows().at(0).id);
  ui.window("Sign On").press("?OK");
  frame.key(Key::F(6));
  ui.window("Report Designer").press("?BUTTON1");
  HeadlessWindow select = ui.window("Select a Report");
  // Open the tree's rows from the top until "Order Form" shows, and choose it.
  int chosen = 0;
  for (int row = 1; chosen == 0; ++row) {
    Rows rows = shown(select, "?RELTREE");
    if (row > static_cast<int>(rows.size())) throw std::runtime_error("no Order Form");
    for (std::size_t r = 0; r < rows.size() && chosen == 0; ++r) {
      if (rows[r][0].ends_with("Order Form")) chosen = static_cast<int>(r) + 1;
    }
    if (chosen == 0) select.expand("?RELTREE", row);
  }
  report = std::stoi(shown(select, "?RELTREE")[static_cast<std::size_t>(chosen) - 1][0]);
  select.choose("?RELTREE", chosen);
  select.press("?SELECT");
  return ui.active();
}

// Drops the first field of the list's first section at (x, y) on the page.
void dropField(HeadlessWindow& canvas, int x, int y) {
  if (canvas.control("?LIST1").rows[0].level < 0) canvas.expand("?LIST1", 1);
  canvas.choose("?LIST1", 2);
  Rect page = canvas.control("?REGION1").at;
  canvas.drag("?LIST1", canvas, "?REGION1", {page.x + x, page.y + y});
}

TEST(Raptiq, FileExitAsksForAFieldDroppedAndNotSavedAndNoLeavesNoTraceOfIt) {
  for (int answer : {Button::No, Button::Yes}) {
    fixture::SuiteInstallation installation;
    fixture::makeDemoInstallation(installation.folder());
    Headless ui(RunRaptiq);
    HeadlessWindow frame(ui, ui.windows().at(0).id);
    std::int32_t report = 0;
    HeadlessWindow canvas = openOrderForm(ui, report);
    std::size_t before = orderFormControls(report).size();
    dropField(canvas, 100, 100);
    ASSERT_EQ(orderFormControls(report).size(), before + 1);  // the drop's temporary record

    ui.holdMessage();
    frame.press("?Exit");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Save changes?");
    EXPECT_TRUE(frame.isOpen());
    ui.answerHeld(answer);
    EXPECT_TRUE(ui.ended());
    EXPECT_EQ(orderFormControls(report).size(), answer == Button::Yes ? before + 1 : before);
  }
}

TEST(Raptiq, FileExitAsksForAMoveOnly) {
  for (int answer : {Button::No, Button::Yes}) {
    fixture::SuiteInstallation installation;
    fixture::makeDemoInstallation(installation.folder());
    Headless ui(RunRaptiq);
    HeadlessWindow frame(ui, ui.windows().at(0).id);
    std::int32_t report = 0;
    HeadlessWindow canvas = openOrderForm(ui, report);
    std::vector<KErcfRecord> before = orderFormControls(report);
    // The last control drawn, pressed 1,1 into it and dragged 30 units to the right.
    const ControlState last = canvas.state().controls.back();
    ASSERT_GT(last.number, 50000);
    canvas.clickAt("?REGION1", {last.at.x + 1, last.at.y + 1});
    canvas.drag("?REGION1", canvas, "?REGION1", {last.at.x + 31, last.at.y + 1});

    ui.holdMessage();
    frame.press("?Exit");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Save changes?");
    ui.answerHeld(answer);
    EXPECT_TRUE(ui.ended());
    std::vector<KErcfRecord> after = orderFormControls(report);
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (std::size_t i = 0; i < after.size(); ++i) moved += after[i].XPOS != before[i].XPOS ? 1 : 0;
    EXPECT_EQ(moved, answer == Button::Yes ? 1 : 0);
  }
}

// The report designer's files of unsaved drops in the first demo company's folder.
std::vector<std::string> dropFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("DATA/DEMO1")) {
    if (entry.path().extension() == ".drops") files.push_back(entry.path().filename().string());
  }
  return files;
}

// Two stations drop a field each on "Order Form"; the first is killed. The next canvas to open
// removes the killed designer's drop and leaves the one of the designer still running.
TEST(Raptiq, ADropOfAKilledDesignerIsRemovedByTheNextStartAndARunningStationsStays) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  rt::TableDecl inCompany = KErdfDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERDF.BTV";
  std::int32_t report = 0;
  for (const KErdfRecord& r : fixture::stored<KErdfRecord>(inCompany, RDF_K__)) {
    if (r.ReportName.clipped() == "Order Form") report = r.SysID;
  }
  ASSERT_NE(report, 0);
  std::size_t before = orderFormControls(report).size();
  auto station = [](int x) {
    return [x](const std::function<void()>& ready) {
      Headless ui(RunRaptiq);
      std::int32_t shown = 0;
      HeadlessWindow canvas = openOrderForm(ui, shown);
      dropField(canvas, x, 100);
      ready();
      canvas.press("?CANCEL");
      return ui.messages().empty() ? 0 : 1;
    };
  };
  fixture::ChildProcess killed(station(100));
  killed.waitReady();
  fixture::ChildProcess running(station(200));
  running.waitReady();
  std::vector<KErcfRecord> dropped = orderFormControls(report);
  ASSERT_EQ(dropped.size(), before + 2);
  EXPECT_EQ(dropFiles().size(), 2u);
  killed.kill();
  {
    Headless ui(RunRaptiq);
    std::int32_t shown = 0;
    HeadlessWindow canvas = openOrderForm(ui, shown);
    std::vector<KErcfRecord> left = orderFormControls(report);
    ASSERT_EQ(left.size(), before + 1);
    EXPECT_EQ(left.back().SysID, dropped.back().SysID);  // the running station's, dropped last
    EXPECT_EQ(dropFiles().size(), 1u);
    canvas.press("?CANCEL");
  }
  EXPECT_EQ(running.wait(), 0);
  EXPECT_EQ(orderFormControls(report).size(), before);
  EXPECT_EQ(dropFiles(), std::vector<std::string>{});
}

// A designer dropped a field on "Order Form" and was killed. Each report program, started and
// signed on to the company, removes the dead drop before any of its windows reads the controls.
TEST(Raptiq, EachReportProgramRemovesAKilledDesignersDropAsItSignsOn) {
  struct Program {
    const char* name;
    void (*run)();
  };
  for (const Program& program :
       {Program{"raptiq", RunRaptiq}, Program{"raptiqn", [] { shell::ProgramStartup("RAPTIQN", editor::Main); }}}) {
    SCOPED_TRACE(program.name);
    fixture::SuiteInstallation installation;
    fixture::makeDemoInstallation(installation.folder());
    std::size_t before = 0;
    {
      fixture::ChildProcess killed([](const std::function<void()>& ready) {
        Headless ui(RunRaptiq);
        std::int32_t shown = 0;
        HeadlessWindow canvas = openOrderForm(ui, shown);
        dropField(canvas, 100, 100);
        ready();
        return 0;
      });
      killed.waitReady();
      ASSERT_EQ(dropFiles().size(), 1u);
      killed.kill();
    }
    std::int32_t report = 0;
    rt::TableDecl inCompany = KErdfDecl;
    inCompany.nameVariable = nullptr;
    inCompany.file = "DATA\\DEMO1\\KERDF.BTV";
    for (const KErdfRecord& r : fixture::stored<KErdfRecord>(inCompany, RDF_K__)) {
      if (r.ReportName.clipped() == "Order Form") report = r.SysID;
    }
    before = orderFormControls(report).size();
    Headless ui(program.run);
    HeadlessWindow frame(ui, ui.windows().at(0).id);
    EXPECT_EQ(orderFormControls(report).size(), before) << "the drop is still there before the sign-on";
    ui.window("Sign On").press("?OK");
    EXPECT_EQ(orderFormControls(report).size(), before - 1);
    EXPECT_EQ(dropFiles(), std::vector<std::string>{});
    frame.press("?Exit");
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
