// The staff schedule browser on a real X server, driven through it as a user would: sign-on, the
// staff master browse chosen from the frame's "&Data" menu, a staff member's form and the way out;
// and a second zepharon on the same company that deletes the staff member this one shows. Every
// window on the way is checked on the screen.
#include <sys/wait.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "programs/zepharon/zepharon_program.h"
#include "runtime/base/text.h"
#include "runtime/ui/dde_channel.h"
#include "runtime/ui/events.h"
#include "staff/tables/kestt_table.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/local_request.h"
#include "tests/support/stored_records.h"
#include "tests/support/suite_installation.h"
#include "tests/support/two_stations.h"
#include "tests/support/x_server.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

// The staff master in the demo company's folder.
rt::TableDecl demoStaff() {
  rt::TableDecl inCompany = KEsttDecl;
  inCompany.nameVariable = nullptr;
  inCompany.file = "DATA\\DEMO1\\KESTT.BTV";
  return inCompany;
}

// Every field of every staff member of the demo company, as bytes.
std::vector<std::string> storedStaff() { return fixture::storedBytes<KEsttRecord>(demoStaff(), STT_BySysID); }

// Another station: the zepharon program in a process of its own, on the same company, played
// `script` (runtime/qt/input_script.h) without a screen; it saves what it showed last to `shot`.
int runOtherStation(const std::string& script, const std::string& shot) {
  pid_t station = fixture::XServer::spawn({"env", "QT_QPA_PLATFORM=offscreen", "TARVIN_SCREENSHOT=" + shot,
                                           "TARVIN_SCREENSHOT_INPUT=" + script, ZEPHARON_PROGRAM});
  int status = 0;
  waitpid(station, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QAction* menuAction(const QWidget& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  throw std::runtime_error("no menu item " + text.toStdString());
}

struct ZepharonOnDisplay : rt::qt::DisplayFixture {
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
  static std::string cell(const QTableWidget& rows, int row, int column) {
    return std::string(rt::trim(rows.item(row, column)->text().toStdString()));
  }
  // Signs on and opens the staff master browse; answers its list.
  QTableWidget* openStaff() {
    WindowView& frame = *run_->desktop().frame();
    click(control("Sign On", "?OK"));
    // The frame shows the company on its next timer tick.
    waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
    chooseItem(openMenu(frame, "&Data"), "KEstt");
    return control("Browse the KEstt File", "?LIST")->findChild<QTableWidget*>("rows");
  }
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
};

TEST_F(ZepharonOnDisplay, AUserSignsOnOpensTheStaffFromTheDataMenuAndAStaffMembersForm) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunZepharon);

  WindowView& frame = *run_->desktop().frame();
  WindowView& signOn = view("Sign On");
  expectTitled(signOn);
  expectShown(signOn.shell(), "sign-on");
  click(control("Sign On", "?OK"));
  // The frame shows the company on its next timer tick.
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  EXPECT_EQ(frame.props().caption, "KELVO ZEPHARON for Pervasive.SQL - Harbour Floor Coverings");

  QMenu* data = openMenu(frame, "&Data");
  expectShown(data, "data-menu");
  chooseItem(data, "KEstt");

  const std::string browse = "Browse the KEstt File";
  auto* rows = control(browse, "?LIST")->findChild<QTableWidget*>("rows");
  ASSERT_NE(rows, nullptr);
  expectShown(rows, "browse");
  EXPECT_EQ(cell(*rows, 0, 3), "Alan Brooks");
  EXPECT_EQ(cell(*rows, 0, 6), "555-0142");

  click(control(browse, "?CHANGE"));
  const std::string form = "Changing a KEstt Record";
  expectShown(view(form).shell(), "form");
  EXPECT_EQ(qobject_cast<QLineEdit*>(control(form, "?STT:NAME"))->text().trimmed().toStdString(), "Alan Brooks");
  click(control(form, "?CANCEL"));

  click(control(browse, "?CLOSE"));
  chooseItem(openMenu(frame, "&File"), "E&xit");
  EXPECT_TRUE(run_->ended());
}

// Sam Jett is highlighted here when another station deletes him; this station's Delete of him,
// confirmed, deletes nobody in his place: the user is told, and Alan Brooks and the others stay.
TEST_F(ZepharonOnDisplay, ADeleteOfAStaffMemberAnotherStationDeletedDeletesNobodyElse) {
  // What the other station showed last, beside this station's pictures.
  std::filesystem::create_directories("display-shots");
  std::string shot = std::filesystem::absolute(
      "display-shots/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
      "-other-station.png");
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunZepharon);
  QTableWidget* rows = openStaff();
  ASSERT_NE(rows, nullptr);
  click(rows->viewport(), rows->visualItemRect(rows->item(2, 3)).center());
  ASSERT_EQ(cell(*rows, 2, 3), "Sam Jett");
  expectShown(rows, "sam-highlighted");
  std::vector<std::string> staff = storedStaff();
  ASSERT_EQ(staff.size(), 4u);

  ASSERT_EQ(runOtherStation("click ?OK; wait \"KELVO ZEPHARON for Pervasive.SQL - Harbour Floor Coverings\"; "
                            "click ?KEstt; wait \"Browse the KEstt File\"; key Down; key Down; click ?DELETE; "
                            "wait \"Confirm Delete\"; key Shift+Tab; key Enter",
                            shot),
            0);
  staff.erase(staff.begin() + 2);
  ASSERT_EQ(storedStaff(), staff) << "the other station deleted Sam Jett";

  click(control("Browse the KEstt File", "?DELETE"));
  answerBox("Confirm Delete", rt::ui::Button::Ok, "confirm-delete");
  answerBox("Delete Operation Error", rt::ui::Button::Ok, "delete-error");
  answerBox("Record Update Error", rt::ui::Button::No, "retry-refused");
  settle();
  EXPECT_EQ(storedStaff(), staff) << "nobody else deleted";
  ASSERT_EQ(rows->rowCount(), 3);
  EXPECT_EQ(cell(*rows, 0, 3), "Alan Brooks");
  EXPECT_EQ(cell(*rows, 1, 3), "Maria Kerr");
  EXPECT_EQ(cell(*rows, 2, 3), "Tina Weller");
  expectShown(rows, "sam-gone");
}

// The same way with the keyboard alone: Enter on the sign-on list, the "&Data" menu by its access
// letter, Ctrl+Enter on the browse's list, a field reached by its prompt's access letter, "&OK" by
// its own, Esc and the "&File" menu.
TEST_F(ZepharonOnDisplay, AUserWithTheKeyboardAloneChangesAStaffMembersName) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunZepharon);

  WindowView& frame = *run_->desktop().frame();
  view("Sign On");
  key("Return");  // the focus is on the company list: Enter presses "&OK"
  waitFor([&] { return frame.props().caption.find(" - ") != std::string::npos; });
  EXPECT_EQ(frame.props().caption, "KELVO ZEPHARON for Pervasive.SQL - Harbour Floor Coverings");

  key("alt+d");  // the menu opens on its first item, "KEsts"
  key("Down");
  key("Return");  // "KEstt"
  const std::string browse = "Browse the KEstt File";
  expectShownWhole(view(browse), "keyboard-browse");
  key("ctrl+Return");  // change the highlighted staff member
  const std::string form = "Changing a KEstt Record";
  expectShownWhole(view(form), "keyboard-form");
  key("alt+n");  // "&Name:"
  typeText("Alan Brookes");
  key("alt+o");
  EXPECT_FALSE(isOpen(form));
  expectShownWhole(view(browse), "keyboard-saved");

  key("Escape");  // closes the browse
  key("alt+f");
  key("x");  // "E&xit"
  EXPECT_TRUE(run_->ended());
  std::vector<KEsttRecord> staff = fixture::stored<KEsttRecord>(demoStaff(), STT_BySysID);
  ASSERT_FALSE(staff.empty());
  EXPECT_EQ(staff[0].NAME.clipped(), "Alan Brookes");
}

// "Daily Resource Capability:" typed as "12x", which its picture refuses: OK clicked and OK by
// Alt+O each stop where Enter stops; the form stays with "12x" shown and the staff stay as stored.
TEST_F(ZepharonOnDisplay, ARefusedNumberStopsOkHoweverItIsPressed) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunZepharon);
  ASSERT_NE(openStaff(), nullptr);
  const std::string browse = "Browse the KEstt File";
  click(control(browse, "?CHANGE"));
  const std::string form = "Changing a KEstt Record";
  auto* tabs = control(form, "?CURRENTTAB")->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  click(tabs, tabs->tabRect(4).center());  // "General (cont. 4 )"
  auto* capability = qobject_cast<QLineEdit*>(control(form, "?STT:DAILYRESOURCECAPABILITY"));
  ASSERT_NE(capability, nullptr);
  const std::vector<Press> presses = {
      {"click", [&] { click(control(form, "?OK")); }},
      {"alt+o", [&] { key("alt+o"); }},
  };
  expectRefusedTextStopsEveryPress(form, capability, presses, [&] { return storedStaff(); });
  click(control(browse, "?CLOSE"));
  chooseItem(openMenu(*run_->desktop().frame(), "&File"), "E&xit");
  EXPECT_TRUE(run_->ended());
}

// Another program's "[KELVO]" request brings the minimised frame back before the user.
TEST_F(ZepharonOnDisplay, TheKelvoRequestBringsTheMinimisedFrameBack) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  start(RunZepharon);
  WindowView& frame = *run_->desktop().frame();
  view("Sign On");
  key("Return");
  frame.outer()->showMinimized();  // as the window manager does for the user
  waitFor([&] { return frame.outer()->isMinimized(); });
  ASSERT_TRUE(frame.outer()->isMinimized());
  EXPECT_EQ(fixture::sendLocalRequest(rt::ui::ddeChannelFile(), "[KELVO]"), "OK\n");
  waitFor([&] { return !frame.outer()->isMinimized(); });
  EXPECT_FALSE(frame.outer()->isMinimized());
  expectInFront(frame.shell(), "come-forward");
  key("alt+f");
  key("x");
  EXPECT_TRUE(run_->ended());
}

}  // namespace
