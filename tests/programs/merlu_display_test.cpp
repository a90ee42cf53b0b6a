// The converter on a real X server, driven by the keyboard alone: the company picked in its list
// with the arrow keys and "C&onvert" by its access letter, the questions answered with Enter and access letters, the
// completion closed with Enter, and Esc to leave. The company's tables afterwards hold the current
// record layout.
#include <QWidget>
#include <filesystem>
#include <string>

#include "conversion/converters/conversion_registry.h"
#include "conversion/select_company.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/data/errors.h"
#include "runtime/sys/command_line.h"
#include "shell/utility_startup.h"
#include "tests/runtime/qt/display_fixture.h"
#include "tests/support/suite_installation.h"
#include "tools/demo_installation.h"

namespace {

using rt::qt::WindowView;

struct MerluOnDisplay : rt::qt::DisplayFixture {
  // The message box in front, by its title, answered with `keys`; its picture is `step`.
  void answer(const std::string& title, const std::string& keys, const std::string& step) {
    auto shown = [&] { return activeWindow() && activeWindow()->windowTitle().toStdString() == title; };
    waitFor(shown);
    QWidget* box = activeWindow();
    ASSERT_NE(box, nullptr) << title;
    EXPECT_EQ(box->windowTitle().toStdString(), title);
    expectShown(box, step);
    key(keys);
  }
};

TEST_F(MerluOnDisplay, AUserConvertsTheOldCompanyWithTheKeyboard) {
  fixture::SuiteInstallation installation;
  fixture::makeDemoInstallation(installation.folder());
  rt::setCommandLine(rt::CommandLine());
  conv::registerConversions();
  start([] { shell::UtilityStartup(shell::MERLU, conv::SelectCompany); });

  const std::string select = "Select Company to Convert";
  expectShownWhole(view(select), "select");
  key("Down");
  key("Down");    // DEMO3
  key("Return");  // the window has no default button: Enter on its list does nothing
  EXPECT_EQ(activeWindow()->windowTitle().toStdString(), select);
  key("alt+o");                                       // "C&onvert"
  answer("Confirm Conversion", "Return", "confirm");  // Yes, the default
  answer("Confirm Zip Codes Conversion", "alt+y", "zip-codes");
  const std::string converting = "Converting Files";
  waitFor([&] { return isOpen(converting); });
  expectShownWhole(view(converting), "converted");
  key("Return");  // "&OK", which has the focus
  answer("View Log File?", "alt+n", "view-log");
  EXPECT_FALSE(isOpen(converting));
  key("Escape");
  EXPECT_TRUE(run_->ended());

  GLtrnRecord row;
  rt::TableDecl converted = GLtrnDecl;
  std::string file = (installation.folder() / "DATA" / "DEMO3" / "GLTRN.BTV").string();
  converted.file = file.c_str();
  rt::Table transactions(converted, row);
  transactions.open();
  EXPECT_EQ(rt::errorCode(), 0) << rt::error();  // 47 while it holds an old layout
  EXPECT_GT(transactions.records(), 0);
}

}  // namespace
