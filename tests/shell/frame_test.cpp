// The application frame of the report designer, started as a user starts it: titles by database
// kind, the signed-on company, the launcher on its own thread, the company change, the status bar,
// and what closing writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/raptiq/raptiq_program.h"
#include "runtime/sys/ini_document.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/dde_channel.h"
#include "shell/application_frame.h"
#include "shell/program_startup.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/local_request.h"

namespace shell {
namespace {

using namespace rt::ui;

// Drives the report designer's frame without a screen: startRaptiq runs the whole ProgramStartup,
// and the tests then sign on, press, tick and close through Headless windows and read titles,
// status zones, message boxes and the INI. The title and the status text follow on a timer tick,
// so a test calls tick() before it reads them. MEM and KEL are globals that outlast a Headless, so
// a second start inside one test calls resetProgramState first. The last two tests call the title
// and timer functions directly, without a frame.
const ShellProgram& raptiq = RaptiqProgram();

void startRaptiq() { ProgramStartup(raptiq); }

// The list shows them in this order, so row 1 is C1 and row 2 is C2.
const LocationRecord kCompanies[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1"),
                                     fixture::company("C2", "Second Company", "O:\\DATA\\C2")};

struct FrameTest : ::testing::Test {
  shelltest::Installation installation;

  // The companies have to be on file before a test starts the program, because the sign-on list is
  // filled from them.
  FrameTest() { fixture::frameInstallation(installation.build(), kCompanies); }

  // Signs on for the company in row `row` of the sign-on list.
  static void signOn(Headless& ui, int row = 1) {
    // Sign-on is a window of its own above the frame, so it is found by title, while frame() goes
    // by opening order.
    HeadlessWindow signOnWindow = ui.window("Sign On");
    signOnWindow.choose("?List", row);
    signOnWindow.press("?OK");
  }
  // The frame: the first window the program opened.
  static HeadlessWindow frame(Headless& ui) { return HeadlessWindow(ui, ui.windows().at(0).id); }
  // Parses the file's bytes afresh and keeps the order of the keys, which the closing test
  // compares.
  std::vector<std::string> keys(std::string_view section) {
    return rt::IniDocument(fixture::fileBytes(installation.folder() / "TarvinUtil.INI")).keys(section);
  }
};

TEST_F(FrameTest, OpensWithItsMenusAndSignsOnForThePickedCompany) {
  Headless ui(startRaptiq);
  EXPECT_EQ(ui.active().title(), "Sign On");
  EXPECT_EQ(ui.active().rows("?List"),
            (std::vector<std::vector<std::string>>{{"C1", "Demo Company"}, {"C2", "Second Company"}}));
  EXPECT_EQ(frame(ui).title(), "KELVO Tarvin for Pervasive.SQL");
  signOn(ui, 2);
  HeadlessWindow main = frame(ui);
  EXPECT_EQ(main.title(), "KELVO Tarvin for Pervasive.SQL");  // the name follows with the timer
  main.tick();
  EXPECT_EQ(main.title(), "KELVO RAPTIQ for Pervasive.SQL - Second Company");
  EXPECT_EQ(MEM.CO_CODE, "C2");
  EXPECT_EQ(MEM.PATH.str(), "O:\\DATA\\C2");
  WindowProps props = main.state().props;
  EXPECT_EQ(props.timer, 100);
  // Stops the test here if the menus are missing, since the next lines index into them.
  ASSERT_EQ(props.menus.size(), 3u);
  EXPECT_EQ(props.menus[1].items[0].text, "&Dummy");
  EXPECT_EQ(props.menus[1].items[0].key, Key::F(6));
  EXPECT_EQ(main.status(2), "Main Menu");
  EXPECT_EQ(main.status(5), "10.2.8964");
  // The date changes daily, so the check looks just for the comma that a date text contains.
  EXPECT_NE(main.status(3).find(", "), std::string::npos);
}

TEST_F(FrameTest, TitlesByDatabaseKind) {
  // The title follows the driver and not the file suffix: ODBC runs on BTV files here and is still
  // titled TopSpeed.
  struct Case {
    std::string driver, suffix, list, marker, atStart, named;
  } cases[] = {
      {"TOPSPEED", "TPS", "LOCATION.TPS", "PBzip.TPS", "KELVO Tarvin for TopSpeed",
       "KELVO RAPTIQ for TopSpeed - Demo Company"},
      {"MSSQL", "SQL", "LocationSQL.TPS", "PBzip.TPS", "KELVO Tarvin for MSSQL",
       "KELVO RAPTIQ for MSSQL - Demo Company"},
      {"ODBC", "BTV", "LOCATION.BTV", "PBzip.BTV", "KELVO Tarvin for TopSpeed",
       "KELVO RAPTIQ for TopSpeed - Demo Company"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // Each pass gets its own installation and a program state reset to its driver, so nothing of
    // the previous kind carries over.
    shelltest::Installation other;
    fixture::frameInstallation(other.build(), kCompanies, c.suffix, c.list, c.marker);
    shelltest::resetProgramState(c.driver);
    Headless ui(startRaptiq);
    EXPECT_EQ(frame(ui).title(), c.atStart);
    signOn(ui);
    frame(ui).tick();
    EXPECT_EQ(frame(ui).title(), c.named);
    frame(ui).close();
    EXPECT_TRUE(ui.ended());
  }
}

TEST_F(FrameTest, ACompanyCodeWithoutItsRecordShowsNoName) {
  Headless ui(startRaptiq);
  signOn(ui);
  MEM.CO_CODE = "C15";  // no such company; the next record in code order is C2
  // The tick looks the name up again by MEM.CO_CODE. Taking the neighbouring record would put
  // "Second Company" in the title.
  frame(ui).tick();
  EXPECT_EQ(frame(ui).title(), "KELVO RAPTIQ for Pervasive.SQL");
}

TEST_F(FrameTest, TheLauncherRunsOnItsOwnThreadAndBlocksACompanyChange) {
  // Written before the start, which reads it. "Cust" differs from the "None" that a sign-on
  // leaves, so the last check can tell a restored value from a leftover one.
  installation.build().ini("TarvinUtil.INI", "SETUP", "KEL:OpenType", "Cust");
  Headless ui(startRaptiq);
  signOn(ui);
  frame(ui).key(Key::F(6));
  HeadlessWindow launcher = ui.window("Report Designer");
  EXPECT_EQ(launcher.thread(), 2);
  frame(ui).tick();
  EXPECT_EQ(frame(ui).status(2), " DummyOpen");

  // The answer is queued before the press, because the box opens while the press is being handled.
  ui.answerMessage(Button::Ok);
  frame(ui).press("?OpenCompany");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Change Company");
  EXPECT_EQ(ui.messages()[0].text, "Sorry, You must close all windows first.||Current thread= 2");
  EXPECT_EQ(ui.active().title(), "Report Designer");

  // Closes the launcher; with its thread gone the status returns to "Main Menu" and the company
  // change is let through.
  launcher.press("?BUTTON9");
  frame(ui).tick();
  EXPECT_EQ(frame(ui).status(2), "Main Menu");
  frame(ui).press("?OpenCompany");
  EXPECT_EQ(ui.active().title(), "Sign On");
  EXPECT_EQ(ui.active().choice("?List"), 1);  // the last opened company
  signOn(ui, 2);
  frame(ui).tick();
  EXPECT_EQ(frame(ui).title(), "KELVO RAPTIQ for Pervasive.SQL - Second Company");
  EXPECT_EQ(KEL.OpenType, "Cust");  // the sign-on left "None": the open type comes back
}

TEST_F(FrameTest, ClosingWritesTheSettingsAndPositionAndTheNextStartRestoresIt) {
  {
    Headless ui(startRaptiq);
    signOn(ui, 2);
    // Left, top, width and height; the INI must then hold XPos 12 and Width 500.
    frame(ui).resize({12, 34, 500, 320});
    frame(ui).press("?Exit");
    EXPECT_TRUE(ui.ended());
  }
  // Three directories with the kind's suffix, the same three without it, then seven settings
  // without a suffix: 13 keys, the number the refused sign-on also expects.
  EXPECT_EQ(keys("SETUP"),
            (std::vector<std::string>{"KEL:WorkingDirBTV", "KEL:ProgramDirBTV", "KEL:SQLdbConnectPathBTV",
                                      "KEL:WorkingDir", "KEL:ProgramDir", "KEL:SQLdbConnectPath",
                                      "KEL:DefaultCompanyCode", "KEL:LastOpenedCompanyCode", "KEL:OpenType",
                                      "KEL:Diagnostics", "KEL:ErrorFile", "KEL:BaseFontSize", "KEL:BKU_ID"}));
  EXPECT_EQ(rt::getIni("SETUP", "KEL:LastOpenedCompanyCode", "", "TarvinUtil.INI"), "C2");
  EXPECT_EQ(rt::getIni("Main", "XPos", "", "TarvinUtil.INI"), "12");
  EXPECT_EQ(rt::getIni("Main", "Width", "", "TarvinUtil.INI"), "500");

  // Clears the globals, so that the list row and the position below can come from the INI alone.
  shelltest::resetProgramState();
  Headless ui(startRaptiq);
  EXPECT_EQ(ui.active().choice("?List"), 2);
  signOn(ui);
  EXPECT_EQ(frame(ui).state().props.at, (Rect{12, 34, 500, 320}));
}

TEST_F(FrameTest, ARefusedSignOnClosesTheFrameAndStillWritesTheSettings) {
  installation.build().ini("TarvinSystem.INI", "SignOn", "Refuse", "1");
  // The start-up runs inside a press on the test's own window, which is why one window is left
  // after the frame has closed.
  Headless ui(shelltest::onPress(startRaptiq));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Sign On");
  EXPECT_EQ(ui.windows().size(), 1u);  // only the test's own window is left
  // The refusal takes the same closing path as a normal exit, so the full set of keys is written.
  EXPECT_EQ(keys("SETUP").size(), 13u);
  EXPECT_EQ(GlobalResponse, 0);  // GlobalResponse is per thread: the test thread's stays as it was
}

// Another program's "[KELVO]" request, sent through the frame's socket, restores the minimised
// frame; any other request, or one too long to be taken, leaves it as it is.
TEST_F(FrameTest, TheKelvoRequestOfAnotherProgramBringsTheFrameForward) {
  Headless ui(startRaptiq);
  signOn(ui);
  std::filesystem::path socket = rt::ui::ddeChannelFile();
  // Compares the folders themselves and not their spelling, so a path through a symbolic link also
  // matches.
  EXPECT_TRUE(std::filesystem::equivalent(socket.parent_path(), installation.folder()));
  struct stat file {};
  // lstat does not follow a symbolic link, so the type and mode checked are those of the entry
  // itself.
  ASSERT_EQ(lstat(socket.c_str(), &file), 0);
  EXPECT_TRUE(S_ISSOCK(file.st_mode));
  EXPECT_EQ(file.st_mode & 0777, 0600u);  // the user's own

  Rect at = frame(ui).state().props.at;
  frame(ui).resize(at, false, true);  // the user minimises it
  // A trailing blank, small letters and an empty text each miss the exact "[KELVO]". They are
  // still answered "OK", so the answer does not tell whether the frame reacted.
  for (const std::string& other : {std::string("[KELVO] "), std::string("[kelvo]"), std::string()}) {
    EXPECT_EQ(fixture::sendLocalRequest(socket, other), "OK\n");
    ui.waitIdle();
    EXPECT_TRUE(frame(ui).state().props.minimised) << other;
  }
  // One character over the limit gets an empty answer instead of "OK".
  EXPECT_EQ(fixture::sendLocalRequest(socket, std::string(rt::ui::kDdeRequestLength + 1, 'K')), "");
  EXPECT_EQ(fixture::sendLocalRequest(socket, "[KELVO]"), "OK\n");
  // The answer can arrive before the frame has acted, so the test waits before it reads the
  // window.
  ui.waitIdle();
  EXPECT_FALSE(frame(ui).state().props.minimised);
  // Restoring brings back the place from before the minimising.
  EXPECT_EQ(frame(ui).state().props.at, at);

  frame(ui).press("?Exit");
  EXPECT_TRUE(ui.ended());
  EXPECT_FALSE(std::filesystem::exists(socket));
}

TEST(FrameTitle, TheCompileFlagAndAFoundCompanyShapeTheTitle) {
  // An empty company name still gets the " - " separator, while nullopt, no company found, drops
  // it. "quask build" changes both titles, "Build QUASK" just the company title.
  struct Case {
    std::string compileFlag;
    std::optional<std::string_view> company;
    std::string atStart, named;
  } cases[] = {
      {"", "Demo Company", "KELVO Tarvin for TopSpeed", "KELVO RAPTIQ for TopSpeed - Demo Company"},
      {"", "", "KELVO Tarvin for TopSpeed", "KELVO RAPTIQ for TopSpeed - "},
      {"", std::nullopt, "KELVO Tarvin for TopSpeed", "KELVO RAPTIQ for TopSpeed"},
      {"quask build", "Demo Company", "QUASK Tarvin for TopSpeed", "QUASK Tarvin - Demo Company"},
      {"Build QUASK", std::nullopt, "KELVO Tarvin for TopSpeed", "QUASK Tarvin"},
  };
  for (const Case& c : cases) {
    MEM.COMPILEFLAG = c.compileFlag;
    DatabaseKind kind("TOPSPEED");
    EXPECT_EQ(FrameTitle(kind), c.atStart) << c.compileFlag;
    EXPECT_EQ(CompanyTitle("RAPTIQ", kind, c.company), c.named) << c.compileFlag;
  }
  // The flag is global and would otherwise change the titles in later tests.
  MEM.COMPILEFLAG = "";
}

TEST(FrameTimer, PeriodsOutsideOneToAHundredBecomeAHundred) {
  // 0 goes to the longest period and not to the nearest one, 1. The limits 1 and 100 themselves
  // stand.
  EXPECT_EQ(TimerPeriod(0), 100);
  EXPECT_EQ(TimerPeriod(250), 100);
  EXPECT_EQ(TimerPeriod(1), 1);
  EXPECT_EQ(TimerPeriod(100), 100);
}

}  // namespace
}  // namespace shell
