// The report editor on a real X server, driven by the keyboard: Enter on the sign-on list, the
// report picker's tree opened and a report chosen with the arrow keys and Enter, a property dialog
// typed into and saved with Enter, the page saved by the access letter of "&Save", and the
// "&File" menu. The page's menu, where the property dialog is chosen, is the right button's alone:
// that one step is a click. The stored report is checked afterwards.
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "reports/editor/editor_main.h"
#include "reports/tables/kercf_table.h"
#include "shell/program_startup.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

std::vector<KErcfRecord> storedControls() {
  rt::TableDecl inCompany = KErcfDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERCF.BTV";
  return fixture::stored<KErcfRecord>(inCompany, RCF_K__);
}

struct RaptiqnOnDisplay : rt::qt::DisplayFixture {};

TEST_F(RaptiqnOnDisplay, AUserPicksAReportAndRetitlesAConstantWithTheKeyboard) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start([] { shell::ProgramStartup("RAPTIQN", editor::Main); });

  view("Sign On");
  key("Return");  // the focus is on the company list: Enter presses "&OK"
  WindowView& picker = view("Select a Report");
  auto* rows = control("Select a Report", "?List")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  key("ctrl+Right");  // opens "Orders"
  key("Down");
  EXPECT_EQ(rows->currentRow(), 1);
  expectShownWhole(picker, "picker");
  key("Return");  // on the list: presses "Select"
  EXPECT_FALSE(isOpen("Select a Report"));

  QLabel* title = nullptr;
  for (WindowView* v : run_->desktop().windows()) {
    for (QLabel* label : v->shell()->findChildren<QLabel*>()) {
      if (label->text() == "ORDER CONFIRMATION") title = label;
    }
  }
  ASSERT_NE(title, nullptr) << "the page does not show the report";
  expectShown(title, "page");
  for (WindowView* v : run_->desktop().windows()) {
    if (v->shell()->isAncestorOf(title)) expectWhole(*v, "page");
  }
  click(title, {}, 3);                      // the page's menu
  for (int i = 0; i < 4; ++i) key("Down");  // Insert, Page View, Margins, Properties
  key("Return");
  const std::string dialog = "ORDER CONFIRMATION Properties";
  expectShownWhole(view(dialog), "properties");
  key("Tab");  // from "Sequence:" to "Text:"
  typeText("ORDER RECEIVED");
  key("Return");  // "Save", the default button
  EXPECT_FALSE(isOpen(dialog));
  key("alt+s");  // the page's "&Save"
  std::vector<KErcfRecord> controls = storedControls();
  auto renamed = std::find_if(controls.begin(), controls.end(), [](const KErcfRecord& r) { return r.SysID == 2; });
  ASSERT_NE(renamed, controls.end());
  EXPECT_EQ(renamed->FieldName.clipped(), "ORDER RECEIVED");

  key("alt+f");
  key("x");  // "E&xit"
  QWidget* question = activeWindow();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->windowTitle().toStdString(), "SAVE ON EXIT");
  key("alt+n");  // saved already
  EXPECT_TRUE(run_->ended());
}

}  // namespace
