// The company selection as the ledger tools show it: the list, the notes that refuse a company,
// the thumb at the ends, the step locator and the double click.
#include "ledger/select_company.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "tests/ledger/ledger_test_support.h"

namespace ledger {
namespace {

using namespace rt::ui;

// Runs the company selection without a screen against a scratch installation and checks what the
// user sees and where the program ends up. A test first writes the company list, then calls run,
// which opens the window on it; the Headless it returns takes keys and presses and records the
// messages and menus. The process's current directory is the outcome: Continue moves it into the
// chosen company's folder, and a refusal or Exit leaves it alone. One test also deletes a row
// behind the open window's back.
struct SelectCompanyTest : ::testing::Test {
  shelltest::Installation installation;
  std::string start = rt::currentDirectory();

  void companies(std::span<const LocationRecord> list) { ledgertest::ledgerInstallation(installation.build(), list); }
  // The selection on the settings of "TarvinUtil.INI", as the frame calls it.
  static void selectOnly() {
    shell::ReadSuiteSettings();
    SelectCompany();
  }
  static Headless run() {
    // Set before the Headless is built, because selectOnly reads the suite settings as soon as it
    // runs.
    KL_INIFileName = "TarvinUtil.INI";
    return Headless(selectOnly);
  }
};

TEST_F(SelectCompanyTest, ListsTheCompaniesAndContinuesIntoTheChosenCompanysFolder) {
  // Given with C2 first, so that the rows expected below, C1 then C2, show the order of the codes
  // and not that of the records.
  const LocationRecord list[] = {fixture::company("C2", "Second Company", "O:\\DATA\\C2"),
                                 fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
  companies(list);
  Headless ui = run();
  HeadlessWindow select = ui.window("Select Company");
  EXPECT_EQ(select.rows("?List"),
            (std::vector<std::vector<std::string>>{{"C1", "Demo Company"}, {"C2", "Second Company"}}));
  EXPECT_EQ(select.control("?List").tip, "Companies available for conversion");
  EXPECT_EQ(select.state().props.icon, "~kelvo.ico");
  // The status bar tells what the focused control is for.
  EXPECT_EQ(ui.statusText(), "Select a company, then click 'Convert'");
  select.tabTo("?Continue");
  EXPECT_EQ(ui.statusText(), "Convert the highlighted company");
  select.tabTo("?Exit");
  EXPECT_EQ(ui.statusText(), "Exit the program");
  select.tabTo("?List");
  // Two rows fit on one page, so there is no scroll bar and the thumb stays at the top.
  EXPECT_FALSE(select.control("?List").vscroll);
  EXPECT_EQ(select.control("?List").thumb, 0);
  // Rows count from 1, so 2 is C2, and its path O:\DATA\C2 must lead to DATA/C2 under the
  // installation folder.
  select.choose("?List", 2);
  select.key(Key::MouseLeft2, "?List");  // a double click continues
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(rt::currentDirectory(), (installation.folder() / "DATA/C2").string());
  EXPECT_TRUE(ui.messages().empty());
}

// A TopSpeed or SQL installation keeps its company list in a TopSpeed file.
TEST_F(SelectCompanyTest, ListsTheCompaniesOfEveryDatabaseKind) {
  const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
  for (auto [driver, suffix, file] :
       {std::tuple{"TOPSPEED", "TPS", "LOCATION.TPS"}, std::tuple{"MSSQL", "SQL", "LocationSQL.TPS"},
        std::tuple{"BTRIEVE", "BTV", "LOCATION.BTV"}}) {
    SCOPED_TRACE(driver);
    // Each driver gets an installation of its own, so a list found in this pass cannot come from
    // the file of the pass before.
    shelltest::Installation other;
    fixture::frameInstallation(other.build(), list, suffix, file);
    shelltest::resetProgramState(driver);
    Headless ui = run();
    EXPECT_EQ(ui.active().rows("?List"), (std::vector<std::vector<std::string>>{{"C1", "Demo Company"}}));
    // Ends this selection before the next driver starts another.
    ui.press("?Exit");
  }
}

TEST_F(SelectCompanyTest, RefusesAnEmptyListAndAMissingFolderAndStaysWhereItWas) {
  struct Case {
    std::vector<LocationRecord> list;
    std::string note;
  } cases[] = {
      {{}, "You must select a company."},
      {{fixture::company("C9", "Gone Company", "O:\\DATA\\MISSING")}, "Sorry, that company has a bad path."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    shelltest::Installation other;
    fixture::frameInstallation(other.build(), c.list);  // no company folders
    // Read after the installation is built and before the selection runs, so a difference later
    // can only come from the selection.
    std::string here = rt::currentDirectory();
    Headless ui = run();
    // The answer is queued before the press, because the message comes up while Continue is still
    // being handled.
    ui.answerMessage(Button::Ok);
    ui.press("?Continue");
    // Asserted, not just expected, since the next lines index the first message.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Note");
    EXPECT_EQ(ui.messages()[0].text, c.note);
    EXPECT_EQ(rt::currentDirectory(), here);
    // After the note the window is still open with the focus back on the list, ready for another
    // choice.
    EXPECT_EQ(ui.active().state().props.focus, ui.active().control("?List").number);
    ui.press("?Exit");
    EXPECT_TRUE(ui.ended());
    EXPECT_EQ(rt::currentDirectory(), here);
  }
}

// Another station deletes the company after the list was filled.
TEST_F(SelectCompanyTest, ACompanyDeletedMeanwhileDoesNotExist) {
  const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
  companies(list);
  std::string here = rt::currentDirectory();
  Headless ui = run();
  // Confirms that the list was filled while C1 still existed; the deletion below comes after it.
  EXPECT_EQ(ui.active().rows("?List").size(), 1u);
  {
    // A copy of the declaration, so that the changed name reaches this table only and the
    // selection goes on using LocationDecl as it was.
    rt::TableDecl elsewhere = LocationDecl;
    elsewhere.nameVariable = nullptr;
    std::string file = (installation.folder() / "KELVO/_System/LOCATION.BTV").string();
    elsewhere.file = file;
    LocationRecord record;
    rt::Table table(elsewhere, record);
    table.open();
    // The key field is filled first because get looks the record up by it; erase then deletes the
    // record just read.
    record.CODE = "C1";
    table.get(LOC_K_CODE);
    table.erase();
    ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  }
  ui.answerMessage(Button::Ok);
  // The row is still on the screen, so only a fresh look at the file can tell that C1 is gone. The
  // note differs from the one for a bad path.
  ui.press("?Continue");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Sorry, that company does not exist.");
  EXPECT_EQ(ui.messages()[0].caption, "Note");
  EXPECT_EQ(rt::currentDirectory(), here);
  ui.press("?Exit");
}

TEST_F(SelectCompanyTest, TheThumbShowsOnlyTheEndsAndALetterStepsThroughItsCodes) {
  std::vector<LocationRecord> list;
  // Makes 27 companies, A1 to A9, B1 to B9 and D1 to D9. That is more than two pages of ten, and
  // the gap at C is for the locator below.
  for (char letter : {'A', 'B', 'D'}) {
    for (int n = 1; n <= 9; ++n) {
      std::string code = std::string(1, letter) + std::to_string(n);
      list.push_back(fixture::company(code, "Company " + code, "O:\\DATA\\" + code));
    }
  }
  companies(list);
  Headless ui = run();
  HeadlessWindow select = ui.window("Select Company");
  ASSERT_EQ(select.rows("?List").size(), 10u);
  EXPECT_TRUE(select.control("?List").vscroll);
  select.scroll("?List", Event::PageDown);
  // Neither end is in view, so the thumb stands at 50.
  EXPECT_EQ(select.control("?List").thumb, 50);
  select.scroll("?List", Event::PageDown);
  // Three pages down in all reach the last code, as 27 rows are two pages of ten and seven more.
  select.scroll("?List", Event::PageDown);
  EXPECT_EQ(select.rows("?List").back()[0], "D9");
  EXPECT_EQ(select.control("?List").thumb, 100);
  select.scroll("?List", Event::PageUp);
  select.scroll("?List", Event::PageUp);
  select.scroll("?List", Event::PageUp);
  EXPECT_EQ(select.rows("?List").front()[0], "A1");
  EXPECT_EQ(select.control("?List").thumb, 0);

  select.typeKey('b', "?List");  // jumps to the first code with B
  // The choice counts from 1 and the vector from 0, hence the subtraction.
  EXPECT_EQ(select.rows("?List").at(static_cast<std::size_t>(select.choice("?List") - 1))[0], "B1");
  select.typeKey('B', "?List");  // and steps on while the next one begins with it
  EXPECT_EQ(select.rows("?List").at(static_cast<std::size_t>(select.choice("?List") - 1))[0], "B2");
  select.typeKey('c', "?List");  // no C: the next code after it
  EXPECT_EQ(select.rows("?List").at(static_cast<std::size_t>(select.choice("?List") - 1))[0], "D1");
  // Queued before the right click that opens the menu, like the answers to messages.
  ui.answerPopup(0);
  select.click("?List", 1, Key::MouseRight);  // an empty menu
  EXPECT_EQ(ui.popups().size(), 1u);
  EXPECT_TRUE(ui.popups()[0].empty());
  select.press("?Exit");
  EXPECT_TRUE(ui.ended());
}

}  // namespace
}  // namespace ledger
