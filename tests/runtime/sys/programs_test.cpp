/*
 * Checks command line splitting, system names, the settings read from TarvinSystem.INI and the
 * starting of programs. A test sets an installation whose program map turns a Windows program name
 * into a Linux command; runProgram and startProgram then use that map, and a ProgramCallRecorder
 * keeps the calls and decides whether a program really starts. The installation, the command line
 * and the last run code are shared by the whole process, so the tests put the first two back and
 * read the code right after the run it belongs to.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "runtime/sys/command_line.h"
#include "runtime/sys/debug_output.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/program_runner.h"
#include "runtime/sys/system_names.h"
#include "tests/runtime/sys/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// Spaces and tabs part words. A word that is one quoted text loses its quotes, so an empty pair
// gives one empty word, while quotes inside a word stay and keep its blanks together, as in the
// UnZip case. A quote that is not closed stays as text.
TEST(CommandLine, SplitsWords) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"C1 EXIT SILENT", {"C1", "EXIT", "SILENT"}},
      {"  C1\t\tOther.EXE  ", {"C1", "Other.EXE"}},
      {"notepad.exe \"C:\\My Data\\log.txt\"", {"notepad.exe", "C:\\My Data\\log.txt"}},
      {"KEFTP.EXE UnZip(\"C:\\a b\\NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\") ",
       {"KEFTP.EXE", "UnZip(\"C:\\a b\\NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\")"}},
      {"\"\"", {""}},
      {"\"open ended", {"\"open ended"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.text), c.words) << c.text;
}

TEST(CommandLine, GivesWordsFromOne) {
  const char* argv[] = {"merlu", "C1", "EXIT"};
  // The first of the three arguments is the program itself, so count() is 2; word 0 and a word
  // past the end are empty.
  CommandLine line(3, argv);
  EXPECT_EQ(line.count(), 2u);
  EXPECT_EQ(line.word(1), "C1");
  EXPECT_EQ(line.word(2), "EXIT");
  EXPECT_EQ(line.word(3), "");
  EXPECT_EQ(line.word(0), "");
  setCommandLine(line);
  EXPECT_EQ(commandLine().word(2), "EXIT");
  setCommandLine(CommandLine());
}

TEST(SystemNames, ComeFromTheOperatingSystem) {
  EXPECT_FALSE(userName().empty());
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(computerName(), std::string(host).substr(0, std::string(host).find('.')));
}

class InstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = installation();
    fs::current_path(temp_.path());
  }
  void TearDown() override { setInstallation(saved_); }
  test::TempFolder temp_;
  Installation saved_ = defaultInstallation("/");
};

TEST_F(InstallationTest, DebugOutputGoesWhereTheInstallationPointsIt) {
  temp_.write("TarvinSystem.INI", "[Debug]\nOutput=logs/debugger.txt\n");
  fs::create_directory(temp_.path() / "logs");
  setInstallation(readInstallation(temp_.path()));
  sendDebugOutput("! first");
  sendDebugOutput("! second");
  EXPECT_EQ(temp_.read("logs/debugger.txt"), "! first\n! second\n");
  {
    // While the capture lives, lines go to it and not to the file; the check after the block finds
    // the file unchanged.
    DebugOutputCapture capture;
    sendDebugOutput(" captured");
    EXPECT_EQ(capture.lines(), Words{" captured"});
  }
  EXPECT_EQ(temp_.read("logs/debugger.txt"), "! first\n! second\n");

  EXPECT_EQ(readInstallation(temp_.path() / "logs").debugOutput.kind, DebugOutputTarget::nowhere);
  temp_.write("TarvinSystem.INI", "[Debug]\nOutput=STDERR\n");
  EXPECT_EQ(readInstallation(temp_.path()).debugOutput.kind, DebugOutputTarget::standardError);
  temp_.write("TarvinSystem.INI", "[Debug]\nOutput=none\n");
  EXPECT_EQ(readInstallation(temp_.path()).debugOutput.kind, DebugOutputTarget::nowhere);
}

TEST_F(InstallationTest, ProgramMapComesFromTheInstallation) {
  temp_.write("TarvinSystem.INI",
              "[Programs]\nTarvin.exe=bin/tarvin --suite\nnotepad.exe=less\nOther.EXE=/usr/bin/other \"a b\"\n");
  ProgramMap map = readInstallation(temp_.path()).programs;
  // A relative path with a folder in it is joined to the installation's folder, while the plain
  // word less stays as it is. KEFTP.EXE is not in the map; it loses its folder and ending and
  // becomes keftp.
  EXPECT_EQ(map.commandFor("TARVIN.EXE"), (Words{(temp_.path() / "bin/tarvin").string(), "--suite"}));
  EXPECT_EQ(map.commandFor("notepad.exe"), Words{"less"});
  EXPECT_EQ(map.commandFor("C:\\P\\KEFTP.EXE"), Words{"keftp"});
  EXPECT_EQ(map.commandFor("other.exe"), (Words{"/usr/bin/other", "a b"}));
  EXPECT_FALSE(ProgramMap().commandFor("Tarvin.exe"));
}

TEST_F(InstallationTest, RecordsCallsWithoutStartingPrograms) {
  temp_.write("GLLog_20261212_101500.txt", "log");
  // With false no program starts, and 3 is the exit code that a call which waits reports.
  ProgramCallRecorder recorder(false, 3);
  EXPECT_EQ(runProgram("notepad.exe gllog_20261212_101500.TXT", false), sysOk);
  EXPECT_EQ(runProgram("KEFTP.EXE UnZip(\"NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\") ", true), sysOk);
  EXPECT_EQ(lastRunCode(), 3);
  EXPECT_EQ(runProgram("Tarvin.exe", true), sysFileNotFound);  // no suite program configured
  EXPECT_EQ(lastRunCode(), -1);
  EXPECT_EQ(runProgram("", false), sysFileNotFound);
  auto calls = recorder.calls();
  ASSERT_EQ(calls.size(), 4u);
  // The command line spelled the ending as .TXT; since the argument names an existing file, the
  // command gets its full Linux path as spelled on disk.
  EXPECT_EQ(calls[0].command, (Words{"xdg-open", (temp_.path() / "GLLog_20261212_101500.txt").string()}));
  EXPECT_FALSE(calls[0].wait);
  EXPECT_EQ(calls[1].command, (Words{"keftp", "UnZip(\"NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\")"}));
  EXPECT_EQ(calls[1].commandLine, "KEFTP.EXE UnZip(\"NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\") ");
  EXPECT_TRUE(calls[1].wait);
  EXPECT_EQ(calls[1].exitCode, 3);
  EXPECT_TRUE(calls[2].command.empty());
  EXPECT_EQ(calls[2].error, sysFileNotFound);
}

TEST_F(InstallationTest, StartsProgramsAndKeepsTheExitCode) {
  fs::path script = temp_.write("Suite.sh", "#!/bin/sh\necho \"$@\" > ran.txt\nexit 7\n");
  fs::permissions(script, fs::perms::owner_all);
  Installation settings = defaultInstallation(temp_.path());
  // Arguments from the map go before those of the command line, which gives "--from-converter C1"
  // in ran.txt.
  settings.programs.set("Tarvin.exe", {script.string(), "--from-converter"});
  setInstallation(settings);
  ProgramCallRecorder recorder(true);

  EXPECT_EQ(runProgram("Tarvin.exe C1", true), sysOk);
  EXPECT_EQ(lastRunCode(), 7);
  EXPECT_EQ(temp_.read("ran.txt"), "--from-converter C1\n");

  EXPECT_EQ(runProgram("SUITE.SH", true), sysOk);  // not in the map: a path to a program
  EXPECT_EQ(lastRunCode(), 7);

  // The old ran.txt must go, or the loop below would end at once on the earlier run's text. The
  // loop waits about five seconds at most, 500 times 10 ms; read() gives an empty string while the
  // file is missing.
  fs::remove(temp_.path() / "ran.txt");
  EXPECT_EQ(runProgram("Tarvin.exe nowait", false), sysOk);
  for (int i = 0; i < 500 && temp_.read("ran.txt").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(temp_.read("ran.txt"), "--from-converter nowait\n");
  EXPECT_EQ(lastRunCode(), 7);  // a program not waited for leaves the code alone

  settings.programs.set("Tarvin.exe", {(temp_.path() / "missing").string()});
  // settings is a separate copy, so the changed map takes effect only once it is set again.
  setInstallation(settings);
  EXPECT_EQ(runProgram("Tarvin.exe", true), sysFileNotFound);
  EXPECT_EQ(lastRunCode(), -1);
  EXPECT_EQ(runProgram("NOTHERE.EXE", true), sysFileNotFound);
  // Five calls were made, and the two that found no program count as well.
  EXPECT_EQ(recorder.calls().size(), 5u);
}

TEST_F(InstallationTest, AProgramNotWaitedForTellsHowItEndedOrWhyItDidNotStart) {
  fs::path script = temp_.write("Viewer.sh", "#!/bin/sh\nexit 3\n");
  fs::permissions(script, fs::perms::owner_all);
  Installation settings = defaultInstallation(temp_.path());
  settings.programs.set("notepad.exe", {script.string()});
  settings.programs.set("Tarvin.exe", {(temp_.path() / "missing").string()});
  setInstallation(settings);
  ProgramCallRecorder recorder(true);

  StartedProgram viewer = startProgram("notepad.exe log.txt");
  EXPECT_EQ(viewer.error(), sysOk);
  for (int i = 0; i < 500 && !viewer.exitCode(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(viewer.exitCode(), 3);
  EXPECT_EQ(viewer.failure(), script.string() + " ended with exit code 3");

  StartedProgram suite = startProgram("Tarvin.exe");
  EXPECT_EQ(suite.error(), sysFileNotFound);
  EXPECT_EQ(suite.failure(), (temp_.path() / "missing").string() + ": No such file or directory");
  StartedProgram unknown = startProgram("NOTHERE.EXE");
  EXPECT_EQ(unknown.error(), sysFileNotFound);
  EXPECT_EQ(unknown.failure(), "not in [Programs] of TarvinSystem.INI, nor a program file");
  EXPECT_EQ(recorder.calls().size(), 3u);

  // The script itself ends with 3, so the 0 below shows that this newer recorder is in charge and
  // the script was not run.
  ProgramCallRecorder simulated(false, 0);
  StartedProgram quiet = startProgram("notepad.exe log.txt");
  EXPECT_EQ(quiet.exitCode(), 0);  // a program the recorder keeps from starting ends at once
  EXPECT_EQ(quiet.failure(), "");
}

}  // namespace
}  // namespace rt
