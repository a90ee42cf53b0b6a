// The converter's company selection: its window, its command line, the path rewrite, the refusals
// before the window opens and the company list in its old layout.
#include "conversion/select_company.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conversion/tables/location_sets.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/lock_file.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/program_runner.h"
#include "tests/conversion/conversion_test_support.h"

namespace conv {
namespace {

using namespace rt::ui;

// Holds one installation and captures the debug output and program starts of a test. Members are
// initialised in the order they are declared, so `start` is read after the installation exists and
// is the directory the converter begins in.
struct SelectCompanyTest : ::testing::Test {
  shelltest::Installation installation;
  rt::DebugOutputCapture output;
  rt::ProgramCallRecorder programs;
  std::string start = rt::currentDirectory();

  SelectCompanyTest() { convtest::resetConverter(); }

  void companies(std::span<const LocationRecord> list) { convtest::converterInstallation(installation.build(), list); }
  // Compares whole lines, with the "! " that the captured lines begin with put in front, so a
  // caller gives the text alone and a longer line does not match.
  bool logged(std::string_view line) const {
    std::vector<std::string> lines = output.lines();
    return std::find(lines.begin(), lines.end(), "! " + std::string(line)) != lines.end();
  }
  std::string storedPath(std::string_view code) const {
    rt::TableDecl decl = LocationDecl;
    decl.nameVariable = nullptr;
    std::string file = (installation.folder() / "KELVO/_System/LOCATION.BTV").string();
    decl.file = file;
    LocationRecord record;
    rt::Table table(decl, record);
    table.open();
    record.CODE = code;
    table.get(LOC_K_CODE);
    return record.PATH.str();
  }
};

// C2 stands before C1 on purpose: a list shown as C1, C2 proves that the window orders by code and
// not by the order of storing.
const LocationRecord kTwo[] = {fixture::company("C2", "Second Company", "O:\\DATA\\C2"),
                               fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};

TEST_F(SelectCompanyTest, ShowsTheCompaniesAndVersionsAndLocatesByTypedCode) {
  companies(kTwo);
  Headless ui(convtest::merlu());
  HeadlessWindow select = ui.window("Select Company to Convert");
  EXPECT_EQ(select.rows("?List"),
            (std::vector<std::vector<std::string>>{{"C1", "Demo Company"}, {"C2", "Second Company"}}));
  EXPECT_EQ(select.state().props.icon, "~kelvo.ico");
  EXPECT_EQ(select.control("?List").tip, "Companies available for conversion");
  EXPECT_EQ(select.text("?G:CLEANUPTEMPFILES"), "Clean up temp files");
  EXPECT_TRUE(select.checked("?G:CLEANUPTEMPFILES"));
  EXPECT_EQ(select.text("?L:DATAVERSION"), "Data v10.2.8915");
  EXPECT_EQ(select.text("?L:VERSION"), "Program v10.2.8964");
  EXPECT_EQ(select.text("?Convert"), "C&onvert");
  EXPECT_EQ(select.control("?Convert").tip, "Convert the highlighted company");
  EXPECT_EQ(select.control("?Exit").tip, "Quit the TOBRAN.EXE data conversion program");
  // The typed characters add up: "c" then "2" makes "c2", which finds C2 in row 2 whatever the
  // case of the letter. Two Backspaces take both away and the highlight returns to row 1.
  select.typeKey('c', "?List");
  select.typeKey('2', "?List");
  EXPECT_EQ(select.choice("?List"), 2);
  select.key(Key::Backspace, "?List");
  select.key(Key::Backspace, "?List");
  EXPECT_EQ(select.choice("?List"), 1);
  select.press("?Exit");
  EXPECT_TRUE(ui.ended());
  EXPECT_EQ(ExitStatus, 0);
  EXPECT_TRUE(logged("MERLU-Main: Prg Exit (INIDiags: 0)"));
  // Leaving the window has stored its position in the INI, and the run has noted the working
  // directory under KEL:WorkingDirBTV as well.
  EXPECT_FALSE(rt::getIni("SelectCompany", "XPos", "", "Tarvin.INI").empty());
  EXPECT_EQ(rt::getIni("SETUP", "KEL:WorkingDirBTV", "", "Tarvin.INI"), "O:\\KELVO\\_System\\");
}

// The first word names the company, the second says what follows the conversion and the third
// silences the run. A blank second word opens the window, EXIT ends the run, AGAIN starts
// Tarvin.exe and another name is started as a program. An unknown company opens the window if
// nothing follows, but ends a silent EXIT run with status 1.
TEST_F(SelectCompanyTest, TheCommandLineConvertsThenEndsOrGoesOnByItsSecondWord) {
  // An empty debugLine means that no line is checked for the case.
  struct Case {
    std::vector<std::string> words;
    bool windowOpens;
    std::vector<std::string> started;
    std::string debugLine;
    int exitStatus;
  } cases[] = {
      {{"C1", "", "SILENT"}, true, {}, "SM: Completed: C1", 0},
      {{"C1", "EXIT", "SILENT"}, false, {}, "SM: Conversion EXIT: C1", 0},
      {{"C1", "X.EXE", "SILENT"}, false, {"X.EXE"}, "SM: Silent : C1", 0},
      {{"C1", "AGAIN", "SILENT"}, false, {"Tarvin.exe"}, "SM: Silent : C1", 0},
      {{"C9"}, true, {}, "", 0},
      {{"C9", "EXIT", "SILENT"}, false, {}, "SM: Company Not Found: C9", 1},
      {{"C3", "EXIT", "SILENT"}, false, {}, "SM: Bad Path: C3", 1},
      // Cut to five characters the code would name DEMO1; trailing blanks do not count.
      {{"DEMO12", "EXIT", "SILENT"}, false, {}, "SM: Company Not Found: DEMO12", 1},
      {{"DEMO12"}, true, {}, "", 0},
      {{"C1     ", "EXIT", "SILENT"}, false, {}, "SM: Conversion EXIT: C1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front() + " " + (c.words.size() > 1 ? c.words[1] : ""));
    // A new installation for each case keeps the logs counted below apart from those of earlier
    // cases.
    shelltest::Installation other;
    // C3 lies on a drive that leads nowhere, for the bad path. DEMO1 shares the folder of C1, so
    // if DEMO12 were wrongly cut to DEMO1 and converted, its log would turn up in DATA/C1 and
    // break the count.
    const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1"),
                                   fixture::company("C3", "Gone Company", "X:\\MISSING"),
                                   fixture::company("DEMO1", "Same Folder", "O:\\DATA\\C1")};
    convtest::converterInstallation(other.build(), list);
    // Both program names are given a command to stand for them, so the starts can be resolved. The
    // installation is copied, changed and set again before the converter is reset with its words.
    rt::Installation mapped = rt::installation();
    mapped.programs.set("Tarvin.exe", {"tarvin"});
    mapped.programs.set("X.EXE", {"x"});
    rt::setInstallation(mapped);
    convtest::resetConverter(c.words);
    rt::DebugOutputCapture lines;
    rt::ProgramCallRecorder calls;
    std::string here = rt::currentDirectory();
    // The converter runs as this object is built: afterwards it has either ended or is waiting in
    // its window, so the checks can follow directly.
    Headless ui(convtest::merlu());
    EXPECT_EQ(!ui.ended(), c.windowOpens);
    EXPECT_EQ(rt::currentDirectory(), here);
    if (!c.debugLine.empty()) {
      std::vector<std::string> seen = lines.lines();
      EXPECT_NE(std::find(seen.begin(), seen.end(), "! " + c.debugLine), seen.end());
    }
    std::vector<std::string> started;
    for (const rt::ProgramCall& call : calls.calls()) started.push_back(call.commandLine);
    EXPECT_EQ(started, c.started);
    // Clipped, because the last case names C1 with trailing blanks and must convert it all the
    // same.
    bool converted = rt::clip(c.words.front()) == "C1";
    EXPECT_EQ(convtest::logsIn(other.folder() / "DATA/C1").size(), converted ? 1u : 0u);
    // An open window has to be left before the exit status is final; in the other cases the run is
    // already over.
    if (c.windowOpens) ui.press("?Exit");
    EXPECT_TRUE(ui.ended());
    EXPECT_EQ(ExitStatus, c.exitStatus);
    EXPECT_TRUE(ui.messages().empty());
  }
}

// The files of `folder` with their sizes and change times, as text.
std::vector<std::string> folderState(const std::filesystem::path& folder) {
  std::vector<std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    state.push_back(entry.path().filename().string() + " " + std::to_string(entry.file_size()) + " " +
                    std::to_string(entry.last_write_time().time_since_epoch().count()));
  }
  // A directory is listed in no particular order, so without sorting two equal states could
  // compare as different.
  std::sort(state.begin(), state.end());
  return state;
}

// A company that another station is converting (it holds the company folder's lock file) is
// refused before anything is touched, its log included: the run ends with exit status 1 and a
// debug line naming the company, and unless it is silent a message says so.
TEST_F(SelectCompanyTest, ACompanyBeingConvertedAtAnotherStationIsRefusedAndNothingIsTouched) {
  const std::string refusal = "Company C1 is being converted at another station.";
  for (bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "with a person");
    shelltest::Installation other;
    const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
    convtest::converterInstallation(other.build(), list);
    const std::filesystem::path folder = other.folder() / "DATA/C1";
    rt::LockFile otherStation;
    // The test plays the other station. The lock is taken before the state of the folder is noted,
    // so the lock file belongs to both states and does not count as a change.
    ASSERT_EQ(otherStation.take((folder / "CONV0001.LCK").string()), 0);
    const std::vector<std::string> before = folderState(folder);
    convtest::resetConverter(silent ? std::vector<std::string>{"C1", "EXIT", "SILENT"}
                                    : std::vector<std::string>{"C1", "EXIT"});
    rt::DebugOutputCapture lines;
    // The converter starts at the press of ?Go rather than while this object is built, which
    // leaves time to queue the answer to its message.
    Headless ui(shelltest::onPress(convtest::merlu()));
    if (!silent) ui.answerMessage(Button::Ok);
    ui.press("?Go");
    EXPECT_EQ(ExitStatus, 1);
    std::vector<std::string> seen = lines.lines();
    // The same refusal is logged under "SM: " in a silent run and under "MERLU: " otherwise.
    std::string line = (silent ? "! SM: " : "! MERLU: ") + refusal;
    EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << ::testing::PrintToString(seen);
    std::vector<ShownMessage> shown = ui.messages();
    ASSERT_EQ(shown.size(), silent ? 0u : 1u);
    if (!silent) {
      EXPECT_EQ(shown[0].text, refusal + "||Nothing was converted.");
    }
    EXPECT_EQ(folderState(folder), before);

    otherStation.release();  // that station's run ended: the company converts
    // The reset gives the second run fresh words and state, so its exit status of 0 is its own and
    // not left from the refusal, which ended with 1.
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    Headless again(convtest::merlu());
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_EQ(convtest::logsIn(folder).size(), 1u);
  }
}

// A program the command line asks for that cannot be started, once the conversion has run: the
// conversion's log and the debug log say why, a box says so too unless the run is silent, and
// the converter ends with 1.
TEST_F(SelectCompanyTest, AProgramThatCannotBeStartedAfterTheConversionIsToldAndEndsWithOne) {
  struct Case {
    std::vector<std::string> words;
    std::string reason;
    std::vector<int> answers;  // the run's own questions and notes, then the box
  } cases[] = {
      {{"C1", "AGAIN", "SILENT"}, "not in [Programs] of TarvinSystem.INI, nor a program file", {}},
      {{"C1", "X.EXE", "SILENT"}, "/no/such/x: No such file or directory", {}},
      {{"C1", "AGAIN"},
       "not in [Programs] of TarvinSystem.INI, nor a program file",
       {Button::No, Button::Ok, Button::Ok}},
  };
  for (const Case& c : cases) {
    std::string program = c.words[1] == "AGAIN" ? "Tarvin.exe" : c.words[1];
    SCOPED_TRACE(program + " " + (c.words.size() > 2 ? c.words[2] : ""));
    shelltest::Installation other;
    const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1")};
    convtest::converterInstallation(other.build(), list);
    rt::Installation mapped = rt::installation();
    // X.EXE leads to a path that does not exist, while Tarvin.exe is given no command here. The
    // two names therefore fail for different reasons, and each reason must reach the logs.
    mapped.programs.set("X.EXE", {"/no/such/x"});
    rt::setInstallation(mapped);
    convtest::resetConverter(c.words);
    rt::DebugOutputCapture lines;
    rt::ProgramCallRecorder calls(true);
    Headless ui(shelltest::onPress(convtest::merlu()));
    for (int answer : c.answers) ui.answerMessage(answer);
    ui.press("?Go");
    EXPECT_EQ(ExitStatus, 1);
    // A start that fails is recorded too, with its error, and it is tried just once.
    ASSERT_EQ(calls.calls().size(), 1u);
    EXPECT_EQ(calls.calls()[0].error, rt::sysFileNotFound);
    std::vector<std::filesystem::path> logs = convtest::logsIn(other.folder() / "DATA/C1");
    ASSERT_EQ(logs.size(), 1u);
    std::vector<std::string> logged = convtest::fileLines(logs[0]);
    // With at least three lines the last two can be taken without running off the front, and the
    // log is known to hold more than the failure.
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(logged.end() - 2, logged.end()),
              (std::vector<std::string>{"Unable to start " + program, "    (" + c.reason + ")"}));
    std::vector<std::string> seen = lines.lines();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "! MERLU: Unable to start " + program + ": " + c.reason), seen.end());
    std::vector<ShownMessage> shown = ui.messages();
    if (c.answers.empty()) {
      EXPECT_TRUE(shown.empty());
    } else {
      // The box about the program comes after the questions and notes of the conversion, so it is
      // the last message shown.
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().text, "Unable to start " + program + "||" + c.reason);
    }
  }
}

// A silent run whose company list is missing or damaged shows nothing and ends at once, its
// reason in the debug log and its exit status 1.
TEST_F(SelectCompanyTest, ASilentRunWithoutItsCompanyListEndsAtOnce) {
  for (bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    shelltest::Installation other;
    // The INI and the folder are in place in both rounds, so the list itself is the one thing that
    // is missing or damaged.
    other.build()
        .drive('O', ".")
        .ini("Tarvin.INI", "SETUP", "KEL:WorkingDir", "O:\\KELVO\\_System\\")
        .folder("KELVO\\_System");
    if (damaged) other.build().file("KELVO\\_System\\LOCATION.BTV", std::string(8192, '\xff'));
    convtest::resetConverter({"C1", "EXIT", "SILENT"});
    rt::DebugOutputCapture lines;
    Headless ui(convtest::merlu());
    EXPECT_TRUE(ui.ended());
    EXPECT_TRUE(ui.messages().empty());
    std::vector<std::string> seen = lines.lines();
    // Just the start of the line is compared, since what follows it may differ between a missing
    // and a damaged list.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const std::string& line) { return line.starts_with("! Error Opening LOCATION!"); }));
    EXPECT_EQ(ExitStatus, 1);
  }
}

// A path ".\DATA\C1" goes under KEL:ProgramDir of "Tarvin.INI" with one "\" between them, and is
// written back only when that folder exists.
TEST_F(SelectCompanyTest, ARelativePathGoesUnderTheProgramDirectoryWhenThatFolderExists) {
  // The first two cases differ in the backslash that ends the program directory and must store the
  // same path. The other three must leave the path as it was: it is not relative, there is no
  // program directory, or C:\Q has no such folder.
  struct Case {
    std::string path, programDir, stored, message;
  } cases[] = {
      {".\\DATA\\C1", "C:\\P\\", "C:\\P\\DATA\\C1", "LOCATION: : C1 - C:\\P\\DATA\\C1||Updated OK: C:\\P\\DATA\\C1"},
      {".\\DATA\\C1", "C:\\P", "C:\\P\\DATA\\C1", "LOCATION: : C1 - C:\\P\\DATA\\C1||Updated OK: C:\\P\\DATA\\C1"},
      {"O:\\DATA\\C1", "C:\\P\\", "O:\\DATA\\C1", ""},
      {".\\DATA\\C1", "", ".\\DATA\\C1", ""},
      {".\\DATA\\C1", "C:\\Q", ".\\DATA\\C1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " under " + c.programDir);
    shelltest::Installation other;
    const LocationRecord list[] = {fixture::company("C1", "Demo Company", c.path)};
    convtest::converterInstallation(other.build(), list);
    const LocationRecord target = fixture::company("C1", "Demo Company", "O:\\P\\DATA\\C1");
    // C: is the root of the installation, so C:\P\DATA\C1 and O:\P\DATA\C1 are one folder. The
    // target can thus be made through O: and found through C:.
    other.build().drive('C', ".").ini("Tarvin.INI", "Setup", "KEL:ProgramDir", c.programDir);
    convtest::companyFolder(other.build(), target);
    // Both folders exist, so the conversion can run with either path, and the place of its log
    // shows which one was used.
    convtest::companyFolder(other.build(), fixture::company("C1", "Demo Company", "O:\\DATA\\C1"));
    // With no company named the window opens, and SILENT keeps the conversion from asking its
    // questions. The note about the new path is shown even so.
    convtest::resetConverter({"", "", "SILENT"});
    Headless ui(convtest::merlu());
    if (!c.message.empty()) ui.answerMessage(Button::Ok);
    ui.press("?Convert");
    std::vector<ShownMessage> shown = ui.messages();
    ASSERT_EQ(shown.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(shown[0].text, c.message);
    }
    // In the first two cases the stored path differs from the given one and the log belongs in
    // P/DATA/C1; in the rest it belongs in DATA/C1.
    bool rewritten = c.stored != c.path;
    EXPECT_EQ(convtest::logsIn(other.folder() / "P/DATA/C1").size(), rewritten ? 1u : 0u);
    EXPECT_EQ(convtest::logsIn(other.folder() / "DATA/C1").size(), rewritten ? 0u : 1u);
    ui.press("?Exit");
    // The list is read after the window is closed, through a copy of the declaration bound to this
    // installation's file. The file name is held in a variable of its own because a declaration
    // keeps just a view of it.
    rt::TableDecl decl = LocationDecl;
    decl.nameVariable = nullptr;
    std::string file = (other.folder() / "KELVO/_System/LOCATION.BTV").string();
    decl.file = file;
    LocationRecord record;
    rt::Table table(decl, record);
    table.open();
    record.CODE = "C1";
    table.get(LOC_K_CODE);
    EXPECT_EQ(record.PATH.str(), c.stored);
  }
}

// One window converts ".\DATA\C1" and then ".\DATA\C2": each run comes back to the directory the
// selection started in, so the second relative path is found too.
TEST_F(SelectCompanyTest, EachConversionComesBackToTheStartingDirectory) {
  const LocationRecord list[] = {fixture::company("C1", "Demo Company", ".\\DATA\\C1"),
                                 fixture::company("C2", "Second Company", ".\\DATA\\C2")};
  companies(list);
  for (const LocationRecord& c : list) {
    // The folders have to exist beforehand. Dropping the leading "." and putting "O:" in front
    // turns ".\DATA\C1" into "O:\DATA\C1", the same folder named absolutely.
    convtest::companyFolder(installation.build(), fixture::company(c.CODE.str(), c.NAME.str(),
                                                                   "O:" + std::string(c.PATH.clipped()).substr(1)));
  }
  convtest::resetConverter({"", "", "SILENT"});
  Headless ui(convtest::merlu());
  // Row 1 is highlighted at the start, so this converts C1. Had the run stayed in DATA\C1,
  // ".\DATA\C2" would be looked for below that folder and the second conversion would find
  // nothing.
  ui.press("?Convert");
  ui.choose("?List", 2);
  ui.press("?Convert");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(convtest::logsIn(installation.folder() / "DATA/C1").size(), 1u);
  EXPECT_EQ(convtest::logsIn(installation.folder() / "DATA/C2").size(), 1u);
  EXPECT_EQ(rt::currentDirectory(), start);
  ui.press("?Exit");
}

// After a conversion the list highlights the company converted, whether the user picked it or
// the command line named it; the log viewer opens with the focus in its lines, and Ctrl+End goes
// to the last of them.
TEST_F(SelectCompanyTest, TheCompanyConvertedStaysHighlighted) {
  const LocationRecord list[] = {fixture::company("C1", "Demo Company", "O:\\DATA\\C1"),
                                 fixture::company("C2", "Second Company", "O:\\DATA\\C2")};
  companies(list);
  for (const LocationRecord& c : list) convtest::companyFolder(installation.build(), c);
  {
    // C2 is named on purpose: it is in row 2, so the highlight checked below cannot be the row a
    // new window starts on. The block ends this session before the next one begins.
    convtest::resetConverter({"C2", "", "SILENT"});
    Headless ui(convtest::merlu());
    EXPECT_EQ(convtest::logsIn(installation.folder() / "DATA/C2").size(), 1u);
    EXPECT_EQ(ui.window("Select Company to Convert").choice("?List"), 2);
    ui.press("?Exit");
  }
  convtest::resetConverter();
  Headless ui(convtest::merlu());
  HeadlessWindow select = ui.window("Select Company to Convert");
  // Without a company on the command line the window starts on row 1, so finding row 2 highlighted
  // at the end comes from the choice made here.
  EXPECT_EQ(select.choice("?List"), 1);
  select.choose("?List", 2);
  ui.answerMessage(Button::Yes);  // "Check files anyway?"
  ui.press("?Convert");
  ui.answerMessage(Button::Yes);  // "Would you like to view the log file?"
  ui.press("?OKBUTTON");
  HeadlessWindow log = ui.window("View Log");
  std::size_t lines = log.rows("?List").size();
  // With more than two lines the first and the last are different rows, and the moves of Ctrl+End
  // and Ctrl+Home can be told apart.
  ASSERT_GT(lines, 2u);
  EXPECT_EQ(log.state().props.focus, log.control("?List").number);
  EXPECT_EQ(log.choice("?List"), 1);
  log.key(Key::Ctrl + Key::End, "?List");
  EXPECT_EQ(log.choice("?List"), static_cast<int>(lines));
  log.key(Key::Ctrl + Key::Home, "?List");
  EXPECT_EQ(log.choice("?List"), 1);
  log.press("?Close");
  // Closing the viewer returns to the selection window that was open all along, with C2 still
  // highlighted and the focus back in the list.
  EXPECT_EQ(select.choice("?List"), 2);
  EXPECT_EQ(select.state().props.focus, select.control("?List").number);
  ui.press("?Exit");
}

// Two refusals are tried: a company whose folder is not there, and a list with no company to
// highlight. The note on the bad path also quotes the two INI directories that a path may depend
// on.
TEST_F(SelectCompanyTest, RefusesABlankCodeAndAMissingFolderWithANote) {
  const LocationRecord list[] = {fixture::company("C3", "Gone Company", "X:\\MISSING")};
  companies(list);
  Headless ui(convtest::merlu());
  ui.answerMessage(Button::Ok);
  ui.press("?Convert");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "Note");
  EXPECT_EQ(ui.messages()[0].text,
            "Sorry, that company has a bad path.||Path: X:\\MISSING|KEL:ProgramDir: O:\\|KEL:WorkingDir: "
            "O:\\KELVO\\_System\\");
  ui.press("?Exit");
  // An empty company list leaves nothing selected, so pressing ?Convert meets the other refusal.
  shelltest::Installation empty;
  convtest::converterInstallation(empty.build(), {});
  convtest::resetConverter();
  Headless second(convtest::merlu());
  second.answerMessage(Button::Ok);
  second.press("?Convert");
  ASSERT_EQ(second.messages().size(), 1u);
  EXPECT_EQ(second.messages()[0].text, "You must select a company to convert.");
  second.press("?Exit");
}

// The SQL database kind is refused before the company list is opened.
TEST_F(SelectCompanyTest, TheSqlDatabaseKindIsRefused) {
  companies(kTwo);
  // The bytes of the list are kept from before both rounds, to show that neither of them changed
  // it.
  std::string list = fixture::fileBytes(installation.folder() / "KELVO/_System/LOCATION.BTV");
  for (bool silent : {false, true}) {
    SCOPED_TRACE(silent);
    // The database kind is set before the words are given, and both rounds set it anew.
    shelltest::resetProgramState("MSSQL");
    convtest::resetConverter(silent ? std::vector<std::string>{"C1", "EXIT", "SILENT"}
                                    : std::vector<std::string>{"C1"});
    Headless ui(shelltest::onPress(convtest::merlu()));
    if (!silent) ui.answerMessage(Button::Ok);
    ui.press("?Go");
    // The one window counted is the one that holds ?Go.
    EXPECT_EQ(ui.windows().size(), 1u);  // no selection window opened
    ASSERT_EQ(ui.messages().size(), silent ? 0u : 1u);
    if (!silent) {
      EXPECT_EQ(ui.messages()[0].text, "The SQL database kind cannot be converted by this program.");
      EXPECT_EQ(ui.messages()[0].caption, "Conversion Cancelled");
    }
    EXPECT_EQ(ExitStatus, 1);
    EXPECT_TRUE(convtest::logsIn(installation.folder() / "DATA/C1").empty());
    EXPECT_EQ(fixture::fileBytes(installation.folder() / "KELVO/_System/LOCATION.BTV"), list);
  }
}

// A company list in the old layout, found through the default working directory ".\KELVO\_System"
// (a "\" put before the file name): converted with both backups, the SQL fields blank.
TEST_F(SelectCompanyTest, ACompanyListInItsOldLayoutIsConvertedFirst) {
  // The INI names no working directory here, which is what makes the converter fall back on its
  // default folder.
  std::vector<LocationOldRecord> old(2);
  old[0].CODE = "C1";
  old[0].NAME = "Demo Company";
  old[0].PATH = "O:\\DATA\\C1";
  old[1].CODE = "C2";
  old[1].NAME = "Second Company";
  old[1].PATH = "O:\\DATA\\C2";
  rt::TableDecl oldList = LOC_OBDecl;
  oldList.nameVariable = nullptr;
  oldList.file = "KELVO\\_System\\LOCATION.BTV";
  installation.build()
      .drive('O', ".")
      .folder("KELVO\\_System")
      .table(oldList, oldList.file, std::span<const LocationOldRecord>(old));
  Headless ui(convtest::merlu());
  EXPECT_EQ(ui.window("Select Company to Convert").rows("?List"),
            (std::vector<std::vector<std::string>>{{"C1", "Demo Company"}, {"C2", "Second Company"}}));
  ui.press("?Exit");
  std::vector<std::string> backups;
  // Names are cut to 13 characters, the length of "LOCATION_NEW_" and "LOCATION_OLD_", which drops
  // the changing rest of the backup names. "LOCATION.BTV" has 12 and stays whole. A work file left
  // behind would show up as a fourth entry.
  for (const auto& entry : std::filesystem::directory_iterator(installation.folder() / "KELVO/_System")) {
    backups.push_back(entry.path().filename().string().substr(0, 13));
  }
  std::sort(backups.begin(), backups.end());
  EXPECT_EQ(backups, (std::vector<std::string>{"LOCATION.BTV", "LOCATION_NEW_", "LOCATION_OLD_"}));
  EXPECT_TRUE(logged("Finished adding 2 Locations."));
  rt::TableDecl decl = LocationDecl;
  decl.nameVariable = nullptr;
  decl.file = "KELVO\\_System\\LOCATION.BTV";
  LocationRecord record;
  rt::Table table(decl, record);
  // Opening without error under the current declaration shows that the file now has the new
  // layout; the lookup of C2 then shows that more than the first record came across.
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  record.CODE = "C2";
  table.get(LOC_K_CODE);
  EXPECT_EQ(record.PATH.str(), "O:\\DATA\\C2");
  EXPECT_TRUE(record.SQLSERVER.clipped().empty() && record.PASSWORD.clipped().empty());
}

// The work file cannot be made: the old list stays as it was and the selection ends.
TEST_F(SelectCompanyTest, AWorkFileThatCannotBeMadeLeavesTheOldListAlone) {
  std::vector<LocationOldRecord> old(1);
  old[0].CODE = "C1";
  rt::TableDecl oldList = LOC_OBDecl;
  oldList.nameVariable = nullptr;
  oldList.file = "KELVO\\_System\\LOCATION.BTV";
  // A folder is put where the work file LOCATION_NB.BTV would go, so that file cannot be created,
  // while the old list itself is sound.
  installation.build()
      .drive('O', ".")
      .ini("Tarvin.INI", "SETUP", "KEL:WorkingDirBTV", "O:\\KELVO\\_System\\")
      .folder("KELVO\\_System\\LOCATION_NB.BTV")
      .table(oldList, oldList.file, std::span<const LocationOldRecord>(old));
  std::string before = fixture::fileBytes(installation.folder() / "KELVO/_System/LOCATION.BTV");
  Headless ui(shelltest::onPress(convtest::merlu()));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(ui.windows().size(), 1u);  // no selection window opened
  ASSERT_EQ(ui.messages().size(), 1u);
  // The number of the error is left open: the message is checked by its beginning and its end.
  EXPECT_TRUE(ui.messages()[0].text.starts_with("Error ")) << ui.messages()[0].text;
  EXPECT_TRUE(ui.messages()[0].text.ends_with(" creating Location_NB.")) << ui.messages()[0].text;
  EXPECT_EQ(fixture::fileBytes(installation.folder() / "KELVO/_System/LOCATION.BTV"), before);
  EXPECT_EQ(ExitStatus, 1);
}

// An old list that cannot be read to its end is not replaced by the part that was read.
TEST_F(SelectCompanyTest, AnOldListThatCannotBeReadToItsEndIsKept) {
  // So many records spread the list over several pages, so that reading can begin well and fail on
  // the way.
  std::vector<LocationOldRecord> old(600);
  for (std::size_t i = 0; i < old.size(); ++i) {
    old[i].CODE = "C" + std::to_string(i);
    old[i].NAME = "Company " + std::to_string(i);
    old[i].PATH = "O:\\DATA\\C" + std::to_string(i);
  }
  rt::TableDecl oldList = LOC_OBDecl;
  oldList.nameVariable = nullptr;
  oldList.file = "KELVO\\_System\\LOCATION.BTV";
  installation.build()
      .drive('O', ".")
      .ini("Tarvin.INI", "SETUP", "KEL:WorkingDirBTV", "O:\\KELVO\\_System\\")
      .folder("KELVO\\_System")
      .table(oldList, oldList.file, std::span<const LocationOldRecord>(old));
  std::filesystem::path list = installation.folder() / "KELVO/_System/LOCATION.BTV";
  std::string bytes = fixture::fileBytes(list);
  // The damage starts at half the size, rounded down to a multiple of 4096: for 20480 bytes that
  // is 10240, then 8192, so bytes 8192 to 12287 are overwritten. Above 16384 bytes the first two
  // pages stay intact and the damaged page lies wholly within the file.
  ASSERT_GT(bytes.size(), 16384u);
  // A damaged page half-way through the file.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2 / 4096 * 4096),
            bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2 / 4096 * 4096 + 4096), '\xff');
  {
    // The block closes the stream, so the damaged bytes are all written before the converter opens
    // the list.
    std::ofstream out(list, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  Headless ui(shelltest::onPress(convtest::merlu()));
  ui.answerMessage(Button::Ok);
  ui.press("?Go");
  EXPECT_EQ(ui.windows().size(), 1u);  // no selection window opened
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.ends_with(" reading Location_OB.")) << ui.messages()[0].text;
  // `bytes` holds the damaged contents by now, so this shows that the list is kept just as the
  // converter found it, and the work file with the part already read is gone.
  EXPECT_EQ(fixture::fileBytes(list), bytes);
  EXPECT_FALSE(std::filesystem::exists(installation.folder() / "KELVO/_System/LOCATION_NB.BTV"));
  EXPECT_EQ(ExitStatus, 1);
}

}  // namespace
}  // namespace conv
