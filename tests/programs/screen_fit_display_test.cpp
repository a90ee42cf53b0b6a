// Windows and texts that fit, on a real X server with a new demo installation's frame size: the
// page canvas of raptiq and the page window of raptiqn lie inside the frame's area or within
// reach of its scroll bars, raptiqn's field list opens beside the page where the area has room,
// the "Margins" heading wraps onto its two lines, a browse's list grows with its maximised window
// and scrolls sideways to its columns, the staff list and the comparison window show their
// values whole, and the ledger form's buttons show their pictures.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <stdexcept>
#include <string>

#include "ledger/dummy_open.h"
#include "ledger/ledger_frame.h"
#include "programs/raptiq/raptiq_program.h"
#include "programs/zepharon/zepharon_program.h"
#include "reports/editor/editor_main.h"
#include "runtime/sys/ini_file.h"
#include "shell/program_startup.h"
#include "shell/utility_startup.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/suite_installation.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

struct ScreenFit : rt::qt::DisplayFixture {
  fixture::SuiteInstallation installation;

  ScreenFit() { fixture::makeDemoInstallation(installation.folder()); }

  WindowView& frame() { return *run_->desktop().frame(); }

  // The frame's caption names the company once its timer ticked.
  void awaitCompany() {
    waitFor([&] { return frame().props().caption.find(" - ") != std::string::npos; });
  }

  // The window lies in the frame's area with its top-left corner inside, and the area's scroll
  // bars reach what lies past the area's edges; scrolled there, its far corner is on the screen.
  void expectReachable(WindowView& window, const std::string& step) {
    QMdiArea* area = frame().mdiArea();
    QWidget* outer = window.outer();
    ASSERT_EQ(outer->parentWidget(), area->viewport()) << step << ": not in the frame's area";
    expectWhole(window, step);
    QRect view = area->viewport()->rect();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    settle();
    QRect scrolled = outer->geometry();
    EXPECT_LE(scrolled.right(), view.right()) << step << ": its right edge stays out of reach";
    EXPECT_LE(scrolled.bottom(), view.bottom()) << step << ": its bottom edge stays out of reach";
    expectShown(frame().shell(), step);
    across->setValue(0);
    down->setValue(0);
    settle();
  }

  // The user double-clicks the title bar of a window in the frame's area: it fills the area.
  void maximise(WindowView& window) {
    QWidget* outer = window.outer();
    int title = outer->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, outer);
    // The two clicks of a double click count as one only close together in time: on a busy
    // machine they may reach the program too far apart, as a user's sometimes do, and are given
    // again.
    for (int tries = 0; tries < 5 && !outer->isMaximized(); ++tries) {
      click(outer, QPoint(outer->width() / 2, title / 2), 1, 2);
      waitFor([outer] { return outer->isMaximized(); }, std::chrono::seconds(10));
    }
    ASSERT_TRUE(outer->isMaximized());
    settle();
  }

  static QTableWidget* rowsOf(QWidget* list) { return list->findChild<QTableWidget*>("rows"); }

  // Every cell of the list shows its text whole in its column, beside the column's indent.
  static void expectCellsWhole(const QTableWidget& rows, const std::string& step) {
    int margin = 2 * (rows.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &rows) + 1);
    for (int r = 0; r < rows.rowCount(); ++r) {
      for (int c = 0; c < rows.columnCount(); ++c) {
        const QTableWidgetItem* cell = rows.item(r, c);
        if (!cell || c == rows.columnCount() - 1) continue;  // the last column may run on past the list
        int indent = cell->data(Qt::UserRole + 2).toInt();
        int needs = rows.fontMetrics().horizontalAdvance(cell->text()) + margin + indent;
        EXPECT_LE(needs, rows.columnWidth(c))
            << step << ": row " << r + 1 << " cuts \"" << cell->text().toStdString() << "\"";
      }
    }
  }

  // raptiqn's page window: the window with "&Open".
  WindowView& pageWindow() {
    for (WindowView* w : run_->desktop().windows()) {
      if (w != &frame() && w->shell()->findChild<QWidget*>("?Open")) return *w;
    }
    throw std::runtime_error("no page window");
  }

  // The first report of the first source type, picked in "Select a Report" with the keyboard.
  void openFirstReport() {
    QTableWidget* reports = rowsOf(control("Select a Report", "?List"));
    click(reports->viewport(), reports->visualItemRect(reports->item(0, 0)).center());
    key("ctrl+Right");
    key("Down");
    click(control("Select a Report", "?Select"));
  }
};

TEST_F(ScreenFit, RaptiqsCanvasFitsTheFrame) {
  start(RunRaptiq);
  click(control("Sign On", "?OK"));
  awaitCompany();
  key("F6");
  click(control("Report Designer", "?BUTTON1"));
  WindowView* canvas = nullptr;
  for (WindowView* w : run_->desktop().windows()) {
    if (w->props().caption.starts_with("User Defined Report Designer")) canvas = w;
  }
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->outer()->width(), frame().mdiArea()->viewport()->width()) << "the canvas fits: nothing to test";
  expectReachable(*canvas, "canvas");
}

// The dictionary's field list browse scrolls sideways to its last columns and, maximised, shows
// its list over the whole window.
TEST_F(ScreenFit, RaptiqsFieldListBrowseGrowsWhenMaximised) {
  start(RunRaptiq);
  click(control("Sign On", "?OK"));
  awaitCompany();
  key("F6");
  click(control("Report Designer", "?BUTTON4"));
  WindowView& browse = view("Browse the KErfl File");
  QWidget* list = control("Browse the KErfl File", "?LIST");
  QTableWidget* rows = rowsOf(list);
  EXPECT_TRUE(rows->horizontalScrollBar()->isVisible()) << "its columns are wider than the list";
  int before = list->height();
  int pageBefore = browse.controlState(browse.controlOf(list))->page_rows;
  maximise(browse);
  expectShown(browse.shell(), "field-list-maximised");
  EXPECT_GT(list->height(), before + 100);
  EXPECT_GT(browse.controlState(browse.controlOf(list))->page_rows, pageBefore);
  // The list reaches down to the buttons below it, as it did before.
  QWidget* close = control("Browse the KErfl File", "?CLOSE");
  EXPECT_LT(close->geometry().bottom(), browse.shell()->centralWidget()->height());
  EXPECT_GT(list->geometry().bottom(), close->geometry().top() - browse.units().y(50));
}

// The comparison window's columns show the demo's controls whole.
TEST_F(ScreenFit, TheComparisonWindowShowsItsValuesWhole) {
  start(RunRaptiq);
  click(control("Sign On", "?OK"));
  awaitCompany();
  key("F6");
  click(control("Report Designer", "?BUTTON10"));
  expectCellsWhole(*rowsOf(control("Dummy", "?LIST")), "comparison");
  expectShown(view("Dummy").shell(), "comparison");
}

// The staff list's columns show the demo's staff whole.
TEST_F(ScreenFit, TheStaffListShowsItsValuesWhole) {
  start(RunZepharon);
  click(control("Sign On", "?OK"));
  awaitCompany();
  QMenuBar* bar = frame().shell()->menuBar();
  for (QAction* menu : bar->actions()) {
    if (menu->text() == "&Data") click(bar, bar->actionGeometry(menu).center());
  }
  auto* data = qobject_cast<QMenu*>(popup());
  ASSERT_NE(data, nullptr);
  QAction* staff = nullptr;
  for (QAction* item : data->actions()) {
    if (item->text() == "KEstt") staff = item;
  }
  ASSERT_NE(staff, nullptr);
  click(data, data->actionGeometry(staff).center());
  expectCellsWhole(*rowsOf(control("Browse the KEstt File", "?LIST")), "staff");
  expectShown(view("Browse the KEstt File").shell(), "staff");
}

void runRaptiqn() { shell::ProgramStartup("RAPTIQN", editor::Main); }

TEST_F(ScreenFit, RaptiqnsPageWindowFitsTheFrameAndTheMarginsHeadingWraps) {
  start(runRaptiqn);
  click(control("Sign On", "?OK"));
  awaitCompany();
  WindowView& page = pageWindow();
  expectReachable(page, "page");
  openFirstReport();
  WindowView& fields = view("Available Fields");
  ASSERT_TRUE(fields.outer()->isVisible()) << "the demo's first report has fields";
  expectReachable(fields, "field-list");

  // The page's menu, on the page's margin, offers "Margins".
  QWidget* region = page.shell()->findChild<QWidget*>("?PageRegion");
  ASSERT_NE(region, nullptr);
  click(region, QPoint(region->width() / 2, 6), 3);
  auto* menu = qobject_cast<QMenu*>(popup());
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == "Margins") item = a;
  }
  ASSERT_NE(item, nullptr);
  click(menu, menu->actionGeometry(item).center());
  WindowView& margins = view("Margins");
  auto* heading = qobject_cast<QLabel*>(control("Margins", "?MoveControls"));
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->wordWrap());
  EXPECT_GE(heading->height(), heading->heightForWidth(heading->width())) << "its second line is cut";
  expectShown(margins.shell(), "margins");
  key("Escape");
}

// With the frame filling the screen, and the settings' font size that of the design, the area
// has room for the field list beside the page.
TEST_F(ScreenFit, RaptiqnsFieldListOpensBesideThePageWhereTheAreaHasRoom) {
  rt::putIni("Main", "Maximize", "Yes", "TarvinUtil.INI");
  rt::putIni("SETUP", "KEL:BaseFontSize", "8", "TarvinUtil.INI");
  start(runRaptiqn);
  click(control("Sign On", "?OK"));
  awaitCompany();
  waitFor([&] { return frame().outer()->isMaximized(); });
  ASSERT_TRUE(frame().outer()->isMaximized());
  WindowView& page = pageWindow();
  openFirstReport();
  WindowView& fields = view("Available Fields");
  ASSERT_TRUE(fields.outer()->isVisible());
  EXPECT_GT(fields.outer()->geometry().left(), page.outer()->geometry().right()) << "over the page";
  EXPECT_LE(fields.outer()->geometry().right(), frame().mdiArea()->viewport()->rect().right());
  expectShown(frame().shell(), "beside");
}

void runFenwik() {
  static const ledger::LedgerTool fenwik = ledger::ledgerEditor(ledger::DummyOpen);
  shell::UtilityStartup(shell::FENWIK, [] { ledger::Main(fenwik); });
}

// The balance form's "&OK", "&Cancel" and "&Help" show the pictures they name, found beside the
// program as the programs find theirs.
TEST_F(ScreenFit, TheBalanceFormsButtonsShowTheirPictures) {
  start(runFenwik);
  click(control("Select Company", "?Continue"));
  click(control("Login", "?UserID"));
  typeText("JQ");
  click(control("Login", "?OK"));
  key("F6");
  click(control("Dummy", "?GLBal"));
  click(control("Browse the GLtrn File", "?INSERT"));
  const std::string form = "Record Will Be Added  (New)";
  for (const char* use : {"?OK", "?CANCEL", "?HELP"}) {
    auto* button = qobject_cast<QPushButton*>(control(form, use));
    ASSERT_NE(button, nullptr) << use;
    QImage picture = button->icon().pixmap(button->iconSize()).toImage();
    EXPECT_FALSE(picture.isNull()) << use << " shows no picture";
    EXPECT_GT(picture.width(), 0) << use;
  }
  expectShown(view(form).shell(), "balance-form");
  click(control(form, "?CANCEL"));
}

}  // namespace
