// The report editor on a real X server, driven by the keyboard: Enter on the sign-on list, the
// report picker's tree opened and a report chosen with the arrow keys and Enter, a property dialog
// typed into and saved with Enter, the page saved by the access letter of "&Save", and the
// "&File" menu. The page's menu, where the property dialog is chosen, is the right button's alone:
// that one step is a click. The stored report is checked afterwards.
#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/editor/editor_main.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/base/text.h"
#include "runtime/ui/events.h"
#include "shell/program_startup.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tests/support/x_server.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

std::vector<KErcfRecord> storedControls() {
  rt::TableDecl inCompany = KErcfDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERCF.BTV";
  return fixture::stored<KErcfRecord>(inCompany, RCF_K__);
}

std::vector<KErdfRecord> storedHeaders() {
  rt::TableDecl inCompany = KErdfDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERDF.BTV";
  return fixture::stored<KErdfRecord>(inCompany, RDF_K__);
}

// Another station: the raptiqn program in a process of its own, on the same company, played
// `script` (runtime/qt/input_script.h) without a screen; it saves what it showed last to `shot`.
int runOtherStation(const std::string& script, const std::string& shot) {
  pid_t station = fixture::XServer::spawn({"env", "QT_QPA_PLATFORM=offscreen", "TARVIN_SCREENSHOT=" + shot,
                                           "TARVIN_SCREENSHOT_INPUT=" + script, RAPTIQN_PROGRAM});
  int status = 0;
  waitpid(station, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RaptiqnOnDisplay : rt::qt::DisplayFixture {
  // The message box in front: its title, and a click on its button `answer` (events.h Button).
  void answerBox(const std::string& title, int answer, const std::string& step) {
    QWidget* box = activeWindow();
    ASSERT_NE(box, nullptr) << "no " << title;
    EXPECT_EQ(box->windowTitle().toStdString(), title);
    expectShown(box, step);
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      if (button->property("rt_button").toInt() == answer) return click(button);
    }
    FAIL() << title << " has no button " << answer;
  }
  // A label, or a button, of the page window showing `text`; null when none does.
  template <class Widget>
  Widget* pageWidget(const QString& text) {
    for (WindowView* v : run_->desktop().windows()) {
      for (Widget* widget : v->shell()->findChildren<Widget*>()) {
        if (widget->text() == text && widget->isVisible()) return widget;
      }
    }
    return nullptr;
  }
  // The window in the frame's area that `widget` lies on.
  QWidget* inFrameArea(QWidget* widget) {
    QWidget* viewport = run_->desktop().frame()->mdiArea()->viewport();
    while (widget->parentWidget() != nullptr && widget->parentWidget() != viewport) widget = widget->parentWidget();
    return widget;
  }
  QLabel* pageLabel(const QString& text) { return pageWidget<QLabel>(text); }
  QPushButton* pageButton(const QString& text) { return pageWidget<QPushButton>(text); }
};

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

// "Order Form" is highlighted in this station's "Select a Report" when a second raptiqn deletes it
// and makes "Shipping label" with New, which takes its Sys ID. Delete on the stale row deletes
// nothing: this station is told there is no report there, and its list is read again.
TEST_F(RaptiqnOnDisplay, ADeleteOnAReportAnotherRaptiqnReplacedDeletesNothing) {
  std::filesystem::create_directories("display-shots");
  std::string shot = std::filesystem::absolute(
      "display-shots/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
      "-other-station.png");
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start([] { shell::ProgramStartup("RAPTIQN", editor::Main); });
  view("Sign On");
  key("Return");
  WindowView& picker = view("Select a Report");
  auto* rows = control("Select a Report", "?List")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  key("ctrl+Right");  // opens "Orders"
  key("Down");
  ASSERT_EQ(rt::trim(rows->item(1, 0)->text().toStdString()), "Order Form");
  expectShown(rows, "order-form-highlighted");

  ASSERT_EQ(runOtherStation("key Enter; wait \"Select a Report\"; key Ctrl+Right; key Down; click ?Delete; "
                            "wait \"DELETE REPORT\"; key Shift+Tab; key Enter; click ?New; "
                            "wait \"New Report Header\"; type \"SL\"; click ?RDF:ReportName; "
                            "type \"Shipping label\"; click ?OK",
                            shot),
            0);
  std::vector<KErdfRecord> headers = storedHeaders();
  ASSERT_EQ(headers.size(), 1u);
  ASSERT_EQ(headers[0].ReportName.clipped(), "Shipping label") << "the other station replaced Order Form";
  std::int32_t replacedIn = headers[0].SysID;
  std::size_t controls = storedControls().size();
  ASSERT_GT(controls, 0u);

  click(control("Select a Report", "?Delete"));
  answerBox("NO REPORT SELECTED", rt::ui::Button::Ok, "no-report");
  settle();
  headers = storedHeaders();
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].ReportName.clipped(), "Shipping label");
  EXPECT_EQ(headers[0].SysID, replacedIn);
  EXPECT_EQ(storedControls().size(), controls) << "its controls stay";
  key("ctrl+Right");
  ASSERT_GE(rows->rowCount(), 2);
  EXPECT_EQ(rt::trim(rows->item(1, 0)->text().toStdString()), "Shipping label");
  expectShownWhole(picker, "list-read-again");
}

// A report 30000 wide opened, the focus taken right of its paper onto "&Save" (the frame's area
// follows it), then the letter-size "Order Form" opened: its window is as wide as a letter page
// and its buttons, the buttons right of the paper, and the frame's area shows the page's title.
TEST_F(RaptiqnOnDisplay, ALetterReportOpenedAfterAWideOneIsInView) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  {
    KErdfRecord wide = storedHeaders().at(0);
    wide.SysID = 2;
    wide.ReportName = "Wide";
    wide.RDFCode = "WI";
    wide.PAGEWIDTH = 30000;
    rt::TableDecl inCompany = KErdfDecl;
    inCompany.nameVariable = nullptr;
    inCompany.file = "DATA\\DEMO1\\KERDF.BTV";
    rt::Table headers(inCompany, wide);
    headers.open();
    headers.add();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  start([] { shell::ProgramStartup("RAPTIQN", editor::Main); });
  view("Sign On");
  key("Return");
  view("Select a Report");
  key("ctrl+Right");
  key("Down");
  key("Down");  // "Wide", after "Order Form"
  key("Return");
  EXPECT_FALSE(isOpen("Select a Report"));
  settle();
  // The page in front again (the field list took it), then the focus onto "&Save": the frame's
  // area follows it to the right of the wide paper.
  QLabel* wideTitle = pageLabel("> Wide <");
  ASSERT_NE(wideTitle, nullptr);
  const int wideWidth = inFrameArea(wideTitle)->width();
  click(wideTitle, {4, 4});
  key("Tab");
  QMdiArea* area = run_->desktop().frame()->mdiArea();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(waitFor([&] { return area->horizontalScrollBar()->value() > 0; })) << "the area did not follow";
  click(pageButton("&Open"));
  view("Select a Report");
  key("ctrl+Right");
  key("Down");
  key("Return");
  EXPECT_FALSE(isOpen("Select a Report"));
  settle();

  QLabel* title = pageLabel("> Order Form <");
  ASSERT_NE(title, nullptr);
  QRect shown = area->viewport()->rect();
  QRect titleAt(title->mapTo(area->viewport(), QPoint(0, 0)), title->size());
  EXPECT_TRUE(shown.contains(titleAt.topLeft())) << "the page's title is out of view";
  QWidget* page = inFrameArea(title);
  EXPECT_LT(page->width(), wideWidth / 2) << "the window keeps the wide page's width";
  QWidget* open = pageButton("&Open");
  ASSERT_NE(open, nullptr);
  EXPECT_GT(open->mapTo(page, QPoint(0, 0)).x(), title->mapTo(page, QPoint(0, 0)).x() + title->width())
      << "the buttons stand right of the paper";
  expectShown(title, "letter-after-wide");
}

}  // namespace
