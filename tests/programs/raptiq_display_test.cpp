// The report designer on a real X server, driven through it as a user would: sign-on, the frame's
// menus, the file type browse paging through its list and its popup, a message box, the form with
// typed text, and the way out; the page canvas with a field dropped, moved and saved. Every window
// on the way is checked on the screen.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "programs/raptiq/raptiq_program.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/text.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/report_records.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tests/support/two_stations.h"
#include "tools/demo_installation.h"
#include "tools/fixture/installation_builder.h"

namespace {

using rt::qt::WindowView;

constexpr const char* kFileTypes = "DATA\\DEMO1\\KERFT.BTV";

// The first demo company with more report file types than the browse shows at once.
void manyFileTypes(const std::filesystem::path& folder) {
  fixture::InstallationBuilder demo{folder};
  std::filesystem::remove(demo.path(kFileTypes));
  std::vector<KErftRecord> types;
  for (int id = 1; id <= 40; ++id)
    types.push_back(fixture::fileType(id, "T" + std::to_string(id), "Type " + std::to_string(id)));
  demo.table(KErftDecl, kFileTypes, std::span<const KErftRecord>(types));
}

std::vector<std::string> storedFields() {
  rt::TableDecl inCompany = KErflDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KERFL.BTV";
  return fixture::storedBytes<KErflRecord>(inCompany, RFL_K__);
}

std::vector<KErftRecord> storedFileTypes() {
  rt::TableDecl inCompany = KErftDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = kFileTypes;
  return fixture::stored<KErftRecord>(inCompany, RFT_K__);
}

// The smallest rectangle holding every pixel in which two pictures of one size differ.
QRect differing(const QImage& one, const QImage& other) {
  QRect rect;
  for (int y = 0; y < std::min(one.height(), other.height()); ++y) {
    for (int x = 0; x < std::min(one.width(), other.width()); ++x) {
      if (one.pixel(x, y) != other.pixel(x, y)) rect |= QRect(x, y, 1, 1);
    }
  }
  return rect;
}

QAction* menuAction(const QWidget& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  throw std::runtime_error("no menu item " + text.toStdString());
}

struct RaptiqOnDisplay : rt::qt::DisplayFixture {
  // Opens a menu of the frame's menu bar with a click and answers it as it shows.
  QMenu* openMenu(WindowView& frame, const QString& title) {
    QMenuBar* bar = frame.shell()->menuBar();
    click(bar, bar->actionGeometry(menuAction(*bar, title)).center());
    auto* menu = qobject_cast<QMenu*>(popup());
    if (!menu) throw std::runtime_error("the menu " + title.toStdString() + " did not open");
    return menu;
  }
  void chooseItem(QMenu* menu, const QString& text) {
    click(menu, menu->actionGeometry(menuAction(*menu, text)).center());
  }
  static std::string firstRow(const QTableWidget& rows) {
    return std::string(rt::trim(rows.item(0, 2)->text().toStdString()));
  }
  QTableWidget* rowsOf(const std::string& caption, const std::string& list) {
    auto* rows = control(caption, list)->findChild<QTableWidget*>("rows");
    if (!rows) throw std::runtime_error("no rows in " + list);
    return rows;
  }
  QPoint rowAt(QTableWidget* rows, int row) { return rows->visualItemRect(rows->item(row, 0)).center(); }
  // Opens the tree's rows from the top, as a user looks for `text`, and clicks the row that shows it.
  void clickTreeRow(const std::string& caption, const std::string& list, const QString& text) {
    QTableWidget* rows = rowsOf(caption, list);
    for (int opened = 0; opened < 10; ++opened) {
      for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->item(row, 0) && rows->item(row, 0)->text().contains(text))
          return click(rows->viewport(), rowAt(rows, row));
      }
      if (opened >= rows->rowCount()) break;
      click(rows->viewport(), rowAt(rows, opened));
      key("ctrl+Right");
    }
    throw std::runtime_error("no row " + text.toStdString() + " in " + list);
  }
  // The page canvas's window, whatever report its title names.
  std::string canvasCaption() {
    settle();
    for (WindowView* v : run_->desktop().windows()) {
      if (v->props().caption.starts_with("User Defined Report Designer")) return v->props().caption;
    }
    throw std::runtime_error("no page canvas");
  }
  // Picks "Order Form" in "Select a Report".
  void pickOrderForm() {
    clickTreeRow("Select a Report", "?RELTREE", "Order Form");
    click(control("Select a Report", "?SELECT"));
  }
  // What the screen shows of the canvas's page inside the frame (the page runs on below it).
  QImage shownPage() {
    QWidget* page = control(canvasCaption(), "?REGION1");
    QWidget* inside = run_->desktop().frame()->shell()->centralWidget();
    QRect shown =
        QRect(page->mapToGlobal(QPoint(0, 0)), page->size()) & QRect(inside->mapToGlobal(QPoint(0, 0)), inside->size());
    return screen().copy(shown);
  }
};

TEST_F(RaptiqOnDisplay, AUserSignsOnPagesThroughTheFileTypesAddsOneAndEnds) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  manyFileTypes(installation.folder());
  start(RunRaptiq);

  WindowView& frame = *run_->desktop().frame();
  WindowView& signOn = view("Sign On");
  expectTitled(frame);
  expectTitled(signOn);
  expectShown(signOn.shell(), "sign-on");
  click(control("Sign On", "?OK"));
  // The frame shows the company on its next timer tick.
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  EXPECT_EQ(frame.props().caption, "KELVO RAPTIQ for Pervasive.SQL - Harbour Floor Coverings");
  expectShown(frame.shell(), "signed-on");

  QMenu* edit = openMenu(frame, "&Edit");
  expectShown(edit, "edit-menu");
  chooseItem(edit, "&Dummy");
  expectShown(view("Report Designer").shell(), "launcher");
  click(control("Report Designer", "?RFTBUTTON"));

  const std::string browse = "Browse the KErft File";
  auto* rows = control(browse, "?LIST")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  expectShown(rows, "browse");
  EXPECT_EQ(firstRow(*rows), "Type 1");
  click(rows->viewport(), rows->visualItemRect(rows->item(0, 1)).center());
  key("Page_Down");
  EXPECT_NE(firstRow(*rows), "Type 1");
  expectShown(rows, "browse-paged");

  click(rows->viewport(), rows->visualItemRect(rows->item(0, 1)).center(), 3);
  QWidget* menu = popup();
  ASSERT_NE(menu, nullptr) << "no popup menu";
  expectShown(menu, "popup");
  key("Escape");

  chooseItem(openMenu(frame, "&File"), "&Open Company");  // not while a window is open: a message says so
  QWidget* box = activeWindow();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle().toStdString(), "Change Company");
  expectShown(box, "message-box");
  key("Return");

  click(control(browse, "?INSERT:3"));
  const std::string form = "Adding a KErft Record";
  click(control(form, "?RFT:TYPE"));
  typeText("CRN");
  click(control(form, "?RFT:FILETYPE"));
  typeText("Credit Notes");
  EXPECT_EQ(qobject_cast<QLineEdit*>(control(form, "?RFT:FILETYPE"))->text().trimmed().toStdString(), "Credit Notes");
  expectShown(view(form).shell(), "form-typed");
  click(control(form, "?OK"));

  std::vector<KErftRecord> types = storedFileTypes();
  ASSERT_EQ(types.size(), 41u);
  EXPECT_EQ(types.back().Type.str(), "CRN");
  EXPECT_EQ(types.back().FileType.str(), "Credit Notes");

  click(control(browse, "?CLOSE"));
  click(control("Report Designer", "?BUTTON9"));
  chooseItem(openMenu(frame, "&File"), "E&xit");
  EXPECT_TRUE(run_->ended());
}

// The same journey with the keyboard alone: Enter on the sign-on list, F6, Tab to a launcher
// button and Enter on it, Insert on the browse, Tab and typing in the form, "&OK" by its access
// letter with the focus still in the last field, Esc and the "&File" menu.
TEST_F(RaptiqOnDisplay, AUserWithTheKeyboardAloneAddsAFileType) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunRaptiq);

  WindowView& frame = *run_->desktop().frame();
  view("Sign On");
  key("Return");  // the focus is on the company list: Enter presses "&OK"
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  EXPECT_EQ(frame.props().caption, "KELVO RAPTIQ for Pervasive.SQL - Harbour Floor Coverings");

  key("F6");
  expectShownWhole(view("Report Designer"), "keyboard-launcher");
  key("Tab");  // from "User Defined Report Interface" to "Report File Types (RFT)"
  key("Return");
  const std::string browse = "Browse the KErft File";
  expectShownWhole(view(browse), "keyboard-browse");
  std::size_t before = storedFileTypes().size();
  key("Insert");
  const std::string form = "Adding a KErft Record";
  expectShownWhole(view(form), "keyboard-form");
  key("Tab");  // from the record's number to "File Type:"
  typeText("Credit Notes");
  key("Tab");
  typeText("CRN");
  key("alt+o");
  EXPECT_FALSE(isOpen(form));
  std::vector<KErftRecord> types = storedFileTypes();
  ASSERT_EQ(types.size(), before + 1);
  EXPECT_EQ(types.back().Type.str(), "CRN");
  EXPECT_EQ(types.back().FileType.str(), "Credit Notes");

  key("Escape");  // the browse
  EXPECT_FALSE(isOpen(browse));
  key("Escape");  // the launcher
  EXPECT_FALSE(isOpen("Report Designer"));
  key("alt+f");
  key("x");  // "E&xit"
  EXPECT_TRUE(run_->ended());
}

// The canvas reaches past the frame's area at its first-use size: Tab onto "Save", the check boxes
// and the buttons below the page brings each into view.
TEST_F(RaptiqOnDisplay, TabOntoAControlPastTheFramesAreaScrollsItIntoView) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunRaptiq);
  WindowView& frame = *run_->desktop().frame();
  click(control("Sign On", "?OK"));
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  chooseItem(openMenu(frame, "&Edit"), "&Dummy");
  click(control("Report Designer", "?BUTTON1"));
  pickOrderForm();
  std::string canvas = canvasCaption();
  QWidget* area = frame.mdiArea()->viewport();
  auto inView = [area](const QWidget* w) {
    return area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
  };
  QWidget* save = control(canvas, "?BUTTON1");
  ASSERT_FALSE(inView(save)) << "the frame's area shows the whole canvas: nothing to scroll to";
  std::vector<std::string> reached;
  for (int tabs = 0; tabs < 40 && reached.size() < 4; ++tabs) {
    key("Tab");
    for (const char* use : {"?BUTTON1", "?CANCEL", "?CLOSE", "?L:SHOWFIELDBOX"}) {
      QWidget* w = control(canvas, use);
      if (QApplication::focusWidget() != w) continue;
      EXPECT_TRUE(inView(w)) << use << " has the focus out of view";
      if (std::find(reached.begin(), reached.end(), use) == reached.end()) reached.push_back(use);
    }
  }
  EXPECT_EQ(reached.size(), 4u) << ::testing::PrintToString(reached);
  expectShown(save, "tabbed");
}

// A field's "Field Number:" typed as "12x", which its picture refuses: OK clicked and OK by Alt+O
// each stop where Enter stops; the form stays with "12x" shown and the field list as stored.
TEST_F(RaptiqOnDisplay, ARefusedFieldNumberStopsOkHoweverItIsPressed) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunRaptiq);
  WindowView& frame = *run_->desktop().frame();
  click(control("Sign On", "?OK"));
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  chooseItem(openMenu(frame, "&Edit"), "&Dummy");
  click(control("Report Designer", "?BUTTON4"));  // "Report Field List (RFL)"
  const std::string browse = "Browse the KErfl File";
  click(control(browse, "?CHANGE:3"));
  const std::string form = "Update RFL";
  auto* number = qobject_cast<QLineEdit*>(control(form, "?RFL:FIELDNUMBER"));
  ASSERT_NE(number, nullptr);
  const std::vector<Press> presses = {
      {"click", [&] { click(control(form, "?OK")); }},
      {"alt+o", [&] { key("alt+o"); }},
  };
  expectRefusedTextStopsEveryPress(form, number, presses, [&] { return storedFields(); });
}

TEST_F(RaptiqOnDisplay, APageWithAFieldDroppedTickedAndMovedReopensAsItWasShown) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunRaptiq);
  WindowView& frame = *run_->desktop().frame();
  click(control("Sign On", "?OK"));
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  chooseItem(openMenu(frame, "&Edit"), "&Dummy");
  click(control("Report Designer", "?BUTTON1"));
  expectShown(view("Select a Report").shell(), "select-a-report");
  pickOrderForm();

  std::string canvas = canvasCaption();
  QWidget* page = control(canvas, "?REGION1");
  QTableWidget* fields = rowsOf(canvas, "?LIST1");
  click(fields->viewport(), rowAt(fields, 0));
  key("ctrl+Right");  // the first section's fields
  QPoint dropAt(page->width() / 3, page->height() / 3);
  drag(fields->viewport(), rowAt(fields, 1), page, dropAt);
  click(control(canvas, "?L:SHOWFIELDBOX"));
  click(control(canvas, "?L:SHOWFIELDBOX"));
  QImage dropped = shownPage();
  drag(page, dropAt + QPoint(3, 3), page, dropAt + QPoint(43, 33));  // the dropped field, moved
  expectShown(view(canvas).shell(), "canvas-moved");
  QImage shown = shownPage();
  ASSERT_NE(differing(shown, dropped), QRect()) << "the field did not move";

  click(control(canvas, "?OPENBUTTON"));
  key("Return");  // "Save changes?": Yes
  pickOrderForm();
  expectShown(view(canvasCaption()).shell(), "canvas-reopened");
  EXPECT_EQ(differing(shownPage(), shown), QRect()) << "the reopened page differs from the one saved";
  chooseItem(openMenu(frame, "&File"), "E&xit");  // nothing unsaved: nothing is asked
  EXPECT_TRUE(run_->ended());
}

}  // namespace
