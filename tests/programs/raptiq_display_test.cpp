// The report designer on a real X server, driven through it as a user would: sign-on, the frame's
// menus, the file type browse paging through its list and its popup, a message box, the form with
// typed text, and the way out. Every window on the way is checked on the screen.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/raptiq/raptiq_program.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/text.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/report_records.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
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

std::vector<KErftRecord> storedFileTypes() {
  rt::TableDecl inCompany = KErftDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = kFileTypes;
  return fixture::stored<KErftRecord>(inCompany, RFT_K__);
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
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) throw std::runtime_error("the menu " + title.toStdString() + " did not open");
    return menu;
  }
  void chooseItem(QMenu* menu, const QString& text) {
    click(menu, menu->actionGeometry(menuAction(*menu, text)).center());
  }
  static std::string firstRow(const QTableWidget& rows) {
    return std::string(rt::trim(rows.item(0, 2)->text().toStdString()));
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
  for (int waited = 0; frame.props().caption.find(" - ") == std::string::npos && waited < 5000; waited += 200) settle();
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
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "no popup menu";
  expectShown(popup, "popup");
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
  for (int waited = 0; frame.props().caption.find(" - ") == std::string::npos && waited < 5000; waited += 200) settle();
  EXPECT_EQ(frame.props().caption, "KELVO RAPTIQ for Pervasive.SQL - Harbour Floor Coverings");

  key("F6");
  expectShown(view("Report Designer").shell(), "keyboard-launcher");
  key("Tab");  // from "User Defined Report Interface" to "Report File Types (RFT)"
  key("Return");
  const std::string browse = "Browse the KErft File";
  expectShown(view(browse).shell(), "keyboard-browse");
  std::size_t before = storedFileTypes().size();
  key("Insert");
  const std::string form = "Adding a KErft Record";
  expectShown(view(form).shell(), "keyboard-form");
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

}  // namespace
