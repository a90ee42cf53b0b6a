// The start-ups: the program start-up's repair of the working and program directories, its debug
// line and version texts, and the data tools' start-up.
#include "shell/program_startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/sys/debug_output.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "shell/utility_startup.h"
#include "tests/shell/shell_test_support.h"

namespace shell {
namespace {

using namespace rt::ui;

// Runs the start-ups against prepared INI files and folders and checks which working and program
// directories they settle on, which INI they end up using and what they write back. Most tests set
// up TarvinUtil.INI, Tarvin.INI and drive mappings, call prepare() and then read KEL,
// KL_INIFileName and the INI again. The directory search tries its places in a fixed order, so a
// test fills more than one place to show which goes first. The last two tests pass a callback to
// UtilityStartup and check that it is reached.
struct ProgramStartupTest : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;
  std::string start = rt::currentDirectory() + "\\";

  // Runs the start-up up to the frame, answering `boxes` message boxes with OK.
  std::vector<ShownMessage> prepare(int boxes = 0) {
    // PrepareProgram runs on the program thread when ?Go is pressed, so the answers to its boxes
    // must be queued before that.
    Headless ui(shelltest::onPress([] { PrepareProgram("RAPTIQ"); }));
    for (int i = 0; i < boxes; ++i) ui.answerMessage(Button::Ok);
    ui.press("?Go");
    return ui.messages();
  }
  // Returns the builder, so further entries can be chained; those name their section themselves.
  fixture::InstallationBuilder& setup(std::string_view file, std::string_view key, std::string_view value) {
    return installation.build().ini(file, "SETUP", key, value);
  }
  // The default "(none)" tells a missing key from one that holds a blank value.
  std::string setting(std::string_view file, std::string_view key) { return rt::getIni("SETUP", key, "(none)", file); }
  // The start-up accepts a folder as working directory by its company list; an empty file is
  // enough for these tests.
  void companyListIn(std::string_view folder) {
    installation.build().folder(folder).file(std::string(folder) + "\\LOCATION.BTV");
  }
};

TEST_F(ProgramStartupTest, AWorkingDirectoryOfTwoCharactersStandsAndTarvinIniIsNotRead) {
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O:\\DATA\\")
      .ini("TarvinUtil.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  // A different value, so that it would show in KEL.WorkingDir if this INI were read.
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "P:\\OTHER\\");
  std::string before = fixture::fileBytes(installation.folder() / "TarvinUtil.INI");
  EXPECT_TRUE(prepare().empty());
  EXPECT_EQ(KEL.WorkingDir, "O:\\DATA\\");
  EXPECT_EQ(KEL.ProgramDir, "O:\\");
  EXPECT_EQ(KL_INIFileName, "TarvinUtil.INI");
  // Comparing the bytes shows that a start-up with nothing to repair leaves the INI as it was.
  EXPECT_EQ(fixture::fileBytes(installation.folder() / "TarvinUtil.INI"), before);
  EXPECT_EQ(output.lines().at(0), "! RAPTIQ-Init: KL_INI (TarvinUtil.INI)");
  EXPECT_EQ(MEM.KLVERSIONEXTTEXT, "8964");
  EXPECT_EQ(MEM.KLCOMPILEDATE, rt::dateOf(6, 1, 2019));
}

TEST_F(ProgramStartupTest, TheGlobalSwitchTakesTheDirectoriesFromTheCurrentDirectory) {
  // Both directories are usable as they stand, yet the switch below replaces them.
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O:\\DATA\\")
      .ini("TarvinUtil.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  installation.build()
      .folder("KELVO\\_System")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "1");
  EXPECT_TRUE(prepare().empty());
  EXPECT_EQ(KEL.WorkingDir, start + "KELVO\\_System\\");
  EXPECT_EQ(KEL.ProgramDir, start);
  EXPECT_EQ(KEL.SQLdbConnectPath, start);
  EXPECT_EQ(setting("TarvinUtil.INI", "KEL:WorkingDirBTV"), start + "KELVO\\_System\\");
  // The result is stored twice, under the key with the kind's suffix and under the plain one.
  EXPECT_EQ(setting("TarvinUtil.INI", "KEL:WorkingDir"), start + "KELVO\\_System\\");
  EXPECT_EQ(setting("TarvinUtil.INI", "KEL:SQLdbConnectPath"), start);
}

TEST_F(ProgramStartupTest, AOneCharacterWorkingDirectoryFallsBackToTarvinIni) {
  // "O" is one character short of standing, so the start-up goes on to Tarvin.INI.
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O").ini("TarvinUtil.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "O:\\DATA\\").ini("Tarvin.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  installation.build().drive('O', ".").file("fb_KLGlobal_Init.dat");
  companyListIn("DATA");
  std::vector<ShownMessage> boxes = prepare(1);
  EXPECT_EQ(KEL.WorkingDir, "O:\\DATA\\");
  EXPECT_EQ(KL_INIFileName, "Tarvin.INI");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "WorkingDir Global Init Results");
  EXPECT_EQ(boxes[0].text,
            "Fixing KLGlobal WorkingDir||ExitCode=Update from Tarvin.INI||MEM:Us=Uninitialized"
            "|KEL:WD=O:\\DATA\\|KEL:PD=O:\\|KEL:SQ=Blank|PLUVCalled=No Such Variable Here|Path=" +
                rt::currentDirectory() + "|SPDPath=" + rt::currentDirectory() +
                "|L:SPDPath=No Such Variable Here|KEL:GetWorkingDirFromPath=|KL_INI=Tarvin.INI");
  EXPECT_EQ(setting("Tarvin.INI", "KEL:WorkingDir"), "(none)");  // nothing was repaired
}

TEST_F(ProgramStartupTest, WithTheSwitchTheCurrentDirectoryIsTriedBeforeTarvinIni) {
  // The same usable directories as in the test before. Both folders get a company list, so the
  // result shows the order of the search and not a lack of choice.
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "O:\\DATA\\").ini("Tarvin.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  installation.build().drive('O', ".");
  companyListIn("DATA");
  companyListIn("KELVO\\_System");
  installation.build().ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "1");
  prepare();
  EXPECT_EQ(KEL.WorkingDir, start + "KELVO\\_System\\");
  EXPECT_EQ(setting("Tarvin.INI", "KEL:WorkingDirBTV"), start + "KELVO\\_System\\");
  EXPECT_EQ(setting("Tarvin.INI", "KEL:ProgramDir"), start);
  EXPECT_EQ(KL_INIFileName, "Tarvin.INI");
}

TEST_F(ProgramStartupTest, TheDefaultDriveOfTheKindIsTheLastPlaceTried) {
  // Each kind looks for its own company list and program marker: TOPSPEED and MSSQL share drive R
  // and PBzip.TPS but differ in the name of the list.
  struct Case {
    std::string driver, drive, suffix, list, marker;
  } cases[] = {{"BTRIEVE", "O", "BTV", "LOCATION.BTV", "PBzip.BTV"},
               {"TOPSPEED", "R", "TPS", "LOCATION.TPS", "PBzip.TPS"},
               {"MSSQL", "R", "SQL", "LocationSQL.TPS", "PBzip.TPS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    shelltest::resetProgramState(c.driver);
    std::string folder = "drive_" + c.driver;
    // Builds the tree in a folder of its own and maps the drive to it. R is mapped anew for MSSQL,
    // so the TOPSPEED tree cannot satisfy that pass.
    installation.build()
        .folder(folder + "\\KELVO\\_System")
        .folder(folder + "\\KELVO\\Live")
        .file(folder + "\\KELVO\\_System\\" + c.list)
        .file(folder + "\\KELVO\\Live\\" + c.marker)
        .drive(c.drive[0], folder);
    prepare();
    EXPECT_EQ(KEL.WorkingDir, c.drive + ":\\KELVO\\_System\\");
    EXPECT_EQ(KEL.ProgramDir, c.drive + ":\\");
    // The setting is read under the suffix of the kind, so each pass checks a key of its own.
    EXPECT_EQ(setting("Tarvin.INI", "KEL:WorkingDir" + c.suffix), c.drive + ":\\KELVO\\_System\\");
  }
}

TEST_F(ProgramStartupTest, AOneCharacterProgramDirectoryStandsWithTheSwitch) {
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O");
  // One character is too short for a working directory, but with the switch on the same length is
  // left alone as a program directory.
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "X").ini("Tarvin.INI", "SETUP", "KEL:ProgramDirBTV", "P");
  installation.build()
      .folder("KELVO\\_System")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "1")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:Show_Global_Init", "1");
  std::vector<ShownMessage> boxes = prepare(1);
  EXPECT_EQ(KEL.WorkingDir, "X");  // no company list anywhere: nothing changes
  EXPECT_EQ(KEL.ProgramDir, "P");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ProgramDir Global Init Results");
  EXPECT_TRUE(boxes[0].text.starts_with("Fixing KLGlobal ProgramDir||ExitCode=No Change||")) << boxes[0].text;

  // The second half starts afresh with the switch off; the reset keeps the first run's globals
  // from deciding the result.
  shelltest::resetProgramState();
  installation.build().ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "0");
  setup("Tarvin.INI", "KEL:ProgramDirBTV", "P").ini("Tarvin.INI", "SETUP", "KEL:WorkingDirBTV", "X");
  setup("TarvinUtil.INI", "KEL:ProgramDirBTV", "P");
  prepare();
  EXPECT_EQ(KEL.ProgramDir, "P");  // read again from Tarvin.INI: no program below P, none elsewhere
  EXPECT_EQ(KL_INIFileName, "Tarvin.INI");
}

TEST_F(ProgramStartupTest, ABlankProgramDirectoryReplacesAllTenSettingsFromTarvinIni) {
  // The working directory here is usable; the blank program directory alone causes the reread.
  // BKU_ID 7 is there to show that the other settings are replaced too.
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O:\\DATA\\").ini("TarvinUtil.INI", "SETUP", "KEL:BKU_ID", "7");
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "O:\\ELSEWHERE\\").ini("Tarvin.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\");
  installation.build().drive('O', ".").folder("KELVO\\Live").file("KELVO\\Live\\PBzip.BTV");
  prepare();
  EXPECT_EQ(KEL.WorkingDir, "O:\\ELSEWHERE\\");
  EXPECT_EQ(KEL.ProgramDir, "O:\\");
  // Tarvin.INI has no BKU_ID, so the 7 gives way to the default and is not kept from the first
  // file.
  EXPECT_EQ(KEL.BKU_ID, "1");
  EXPECT_EQ(KL_INIFileName, "Tarvin.INI");
}

TEST_F(ProgramStartupTest, TheConverterStartsWithVersionTextsAndItsDiagnosticsSwitch) {
  // The diagnostics entry sets INIDiags to 1, which brings up the report box answered below.
  setup("Tarvin.INI", "KEL:WorkingDirBTV", "O:\\DATA\\").ini("Tarvin.INI", "SETUP", "KEL:INIHandler:Diagnostics", "1");
  bool started = false;
  // The callback stands where the tool's own work would begin; `started` shows that the start-up
  // got that far.
  Headless ui(shelltest::onPress([&] { UtilityStartup(MERLU, [&] { started = true; }); }));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_TRUE(started);
  EXPECT_EQ(KEL.WorkingDir, "O:\\DATA\\");
  EXPECT_EQ(INIDiags, 1);
  EXPECT_EQ(MEM.KLVERSIONEXTTEXT, "8964");
  EXPECT_EQ(output.lines(),
            (std::vector<std::string>{"! MERLU-Init: KL_INI (Tarvin.INI)", "! MERLU-Main: Prg Setup (INIDiags: 1)"}));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "GetINI Handler Messaging");
  // The data tools' report names the INI "OT INI" and shows blank settings as "Null".
  std::string text = ui.messages()[0].text;
  EXPECT_NE(text.find("|WKDir\t: O:\\DATA\\||"), std::string::npos) << text;
  EXPECT_NE(text.find("|OT INI\t: Tarvin.INI\t|Bku ID\t: 1"), std::string::npos) << text;
  // No program directory was set up, so the report has a blank one to show.
  EXPECT_NE(text.find("PGDir\t: Null|"), std::string::npos) << text;
}

TEST_F(ProgramStartupTest, TheLedgerToolsReadTarvinUtilIniAndSetNoVersionTexts) {
  // The converter above got its directory from Tarvin.INI; this tool has to find it in
  // TarvinUtil.INI.
  setup("TarvinUtil.INI", "KEL:WorkingDirBTV", "O:\\GL\\");
  bool started = false;
  Headless ui(shelltest::onPress([&] { UtilityStartup(FENWIK, [&] { started = true; }); }));
  ui.press("?Go");
  EXPECT_TRUE(started);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(KEL.WorkingDir, "O:\\GL\\");
  // The first character is still NUL, so no version text was put in, unlike the "8964" after the
  // converter's start.
  EXPECT_EQ(MEM.KLVERSIONEXT.view()[0], '\0');
  EXPECT_EQ(output.lines(), (std::vector<std::string>{"! FENWIK-Init: KL_INI (TarvinUtil.INI)"}));
}

}  // namespace
}  // namespace shell
