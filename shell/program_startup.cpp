/*
 * Fills the shared settings in KEL and MEM, repairs the two directories and then hands control to
 * the frame. The settings are read first because the repairs judge what was read. The working
 * directory is repaired before the program directory, since its repair from the current directory
 * or default drive sets both, and the second repair then finds its own standing. Each repair takes
 * the first source that fits. KL_INIFileName is shared state: a fallback switches it, and it stays
 * switched.
 */
#include "shell/program_startup.h"

#include <string>

#include "runtime/base/date_time.h"
#include "runtime/base/text.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/dialogs.h"
#include "shell/application_frame.h"
#include "shell/data_path.h"
#include "shell/database_kind.h"
#include "shell/folder_name.h"
#include "shell/suite_settings.h"
#include "shell/ultimate_debug.h"
#include "shell/version_texts.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {
namespace {

constexpr std::string_view kSystemFolder = "KELVO\\_System\\";
constexpr std::string_view kLiveFolder = "KELVO\\Live\\";
constexpr std::string_view kGlobalIni = "PomerixGlobal.INI";

// Carries a repair's outcome to the directory report; no decision depends on it.
enum FixCode { NoChange, FromTarvinIni, FromPath, FromDefaultPath };

std::string fixText(FixCode code) {
  switch (code) {
    case NoChange: return "No Change";
    case FromTarvinIni: return "Update from Tarvin.INI";
    case FromPath: return "Update from Path";
    case FromDefaultPath: return "Update from Default Path";
  }
  return {};
}

// The current directory with a trailing backslash.
std::string startDir() { return withBackslash(rt::currentDirectory()); }

std::string globalSetting(std::string_view key, std::string_view globalIni) {
  return rt::getIni("Global", key, "", globalIni);
}
std::string localGlobalIni() { return ".\\" + std::string(kSystemFolder) + std::string(kGlobalIni); }
std::string startGlobalIni() { return startDir() + std::string(kSystemFolder) + std::string(kGlobalIni); }
// Only the value 1 turns the switch on; each call reads the INI again.
bool directoriesFromPath(std::string_view globalIni) {
  return rt::textToLong(globalSetting("KEL:GetWorkingDirFromPath", globalIni)) == 1;
}

// A directory of the settings that needs no repair: two characters or more, assigned.
bool standing(std::string_view dir) { return !dir.empty() && dir[0] != '\0' && rt::clip(dir).size() >= 2; }
// Not the opposite of standing: a one-character directory such as "R" is neither blank nor
// standing.
bool blank(std::string_view dir) { return fieldText(dir).empty(); }

// A field as the directory reports show it.
std::string directoryReportText(std::string_view field) {
  if (!field.empty() && field[0] == '\0') return "Uninitialized";
  if (rt::clip(field).empty()) return "Blank";
  return std::string(rt::clip(field));
}

void showDirectoryReport(std::string_view which, FixCode code) {
  // The marker file is tested first, so the switch is read from the INI only when that file is
  // absent.
  if (!rt::fileExists("fb_KLGlobal_Init.dat") &&
      rt::textToLong(globalSetting("KEL:Show_Global_Init", startGlobalIni())) != 1) {
    return;
  }
  std::string text = "Fixing KLGlobal " + std::string(which) + "||ExitCode=" + fixText(code) +
                     "||MEM:Us=" + directoryReportText(MEM.USERID) + "|KEL:WD=" + directoryReportText(KEL.WorkingDir) +
                     "|KEL:PD=" + directoryReportText(KEL.ProgramDir) +
                     "|KEL:SQ=" + directoryReportText(KEL.SQLdbConnectPath) +
                     "|PLUVCalled=No Such Variable Here|Path=" + rt::currentDirectory() +
                     "|SPDPath=" + runtimeDataPath() + "|L:SPDPath=No Such Variable Here" +
                     "|KEL:GetWorkingDirFromPath=" + globalSetting("KEL:GetWorkingDirFromPath", localGlobalIni()) +
                     "|KL_INI=" + directoryReportText(KL_INIFileName);
  rt::ui::message(text, std::string(which) + " Global Init Results", rt::ui::Icon::Asterisk, rt::ui::Button::Ok,
                  rt::ui::Button::Ok);
}

// The SQL path always takes the program directory's value here, so the two cannot drift apart in a
// working-directory repair.
void setDirectories(const std::string& working, const std::string& program) {
  KEL.WorkingDir = working;
  KEL.ProgramDir = program;
  KEL.SQLdbConnectPath = program;
}

// The name must change before the read, and it is not changed back, so later writes of the
// settings go to "Tarvin.INI" too.
void readFallbackSettings() {
  KL_INIFileName = "Tarvin.INI";
  ReadSuiteSettings();
}

// Call this after the new directories are in KEL: both the report and the write take them from
// there. Setting the file name here makes the write independent of an earlier fallback read.
void writeRepairedSettings(std::string_view which, FixCode code) {
  showDirectoryReport(which, code);
  KL_INIFileName = "Tarvin.INI";
  WriteSuiteSettings();
}

// Whether the working directory just read from "Tarvin.INI" stands, by the rule of the caller.
bool tarvinIniDirectoryStands(const DatabaseKind& kind, TarvinIniDirectory rule) {
  // Without this test a blank directory would leave the bare file name, which could be found in
  // the current directory and pass.
  if (blank(KEL.WorkingDir)) return false;
  bool keptWhenFromPath = rule == TarvinIniDirectory::KeptWhenFromPath;
  std::string dir = fieldText(KEL.WorkingDir);
  if (keptWhenFromPath) dir = withBackslash(dir);
  // One comparison serves both rules: KeptUnlessFromPath makes the right side false, so a switch
  // of 1 rejects the directory, while under KeptWhenFromPath the same switch accepts it.
  return rt::fileExists(dir + std::string(kind.companyListFile())) &&
         directoriesFromPath(localGlobalIni()) == keptWhenFromPath;
}

void repairWorkingDir(const DatabaseKind& kind, TarvinIniDirectory rule) {
  if (standing(KEL.WorkingDir)) {
    // With the switch on, even a standing directory is replaced: started in "R:\", the working
    // directory becomes "R:\KELVO\_System\" and the program directory "R:\". The write goes to the
    // file KL_INIFileName names at that moment.
    if (directoriesFromPath(startGlobalIni())) {
      setDirectories(startDir() + std::string(kSystemFolder), startDir());
      WriteSuiteSettings();
    }
    return;
  }
  // From here on the directories are those of "Tarvin.INI", so the tests below judge the newly
  // read values and not the ones that failed above.
  readFallbackSettings();
  if (tarvinIniDirectoryStands(kind, rule)) {
    showDirectoryReport("WorkingDir", FromTarvinIni);
    return;
  }
  std::string list(kind.companyListFile());
  if (rt::fileExists(rt::currentDirectory() + "\\" + std::string(kSystemFolder) + list)) {
    setDirectories(startDir() + std::string(kSystemFolder), startDir());
    writeRepairedSettings("WorkingDir", FromPath);
    return;
  }
  std::string drive(kind.defaultDrive());
  // The last source. If the list file is missing here too, nothing is written and the settings
  // stay as the fallback read left them.
  if (rt::fileExists(drive + std::string(kSystemFolder) + list)) {
    setDirectories(drive + std::string(kSystemFolder), drive);
    writeRepairedSettings("WorkingDir", FromDefaultPath);
  }
}

// A directory "R:" with the marker "PBzip.TPS" is tested as "R:\KELVO\Live\PBzip.TPS".
bool holdsProgram(const std::string& dir, const DatabaseKind& kind) {
  return rt::fileExists(withBackslash(dir) + std::string(kLiveFolder) + std::string(kind.programMarkerFile()));
}

void repairProgramDir(const DatabaseKind& kind) {
  if (standing(KEL.ProgramDir)) return;
  // Reached by directories too short to stand. A non-blank one is still kept when it holds the
  // marker file or the switch is on, and then "Tarvin.INI" is not read.
  if (!blank(KEL.ProgramDir) &&
      (holdsProgram(fieldText(KEL.ProgramDir), kind) || directoriesFromPath(localGlobalIni()))) {
    showDirectoryReport("ProgramDir", NoChange);
    return;
  }
  readFallbackSettings();
  if (!blank(KEL.ProgramDir) && holdsProgram(fieldText(KEL.ProgramDir), kind)) {
    showDirectoryReport("ProgramDir", FromTarvinIni);
    return;
  }
  // The current directory is tried before the default drive, and the first that holds the marker
  // file wins. Only the program directory and the SQL path change; the working directory keeps its
  // earlier result.
  for (auto [dir, code] :
       {std::pair{startDir(), FromPath}, std::pair{std::string(kind.defaultDrive()), FromDefaultPath}}) {
    if (holdsProgram(dir, kind)) {
      KEL.ProgramDir = dir;
      KEL.SQLdbConnectPath = dir;
      writeRepairedSettings("ProgramDir", code);
      return;
    }
  }
}

}  // namespace

void repairWorkingDirectory(TarvinIniDirectory rule) { repairWorkingDir(databaseKind(), rule); }

// Both values are assigned between BeforeSettings and AfterSettings; keep any further log setting
// inside that pair.
void SetUpDebugLog() {
  UD.BeforeSettings();
  UD.DEBUGPREFIX = "!";
  UD.ASCIIFILENAME = "DebugLog.txt";
  UD.AfterSettings();
}

// The order matters: the log is set up before its first line is written, and the INI name is set
// before the settings are read. The debug flag and both repairs use KEL, so they follow that read.
void PrepareProgram(std::string_view programName) {
  SetUpDebugLog();
  KL_INIFileName = "TarvinUtil.INI";
  UD.WriteDebugLine("", std::string(programName) + "-Init: KL_INI (" + KL_INIFileName.str() + ")");
  ReadSuiteSettings();
  SetVersionTexts();
  MEM.KLCOMPILEDATE = rt::dateOf(6, 1, 2019);
  MEM.DEBUG = KEL.Diagnostics == 1 ? 1 : 0;
  DatabaseKind kind = databaseKind();
  repairWorkingDir(kind, TarvinIniDirectory::KeptUnlessFromPath);
  repairProgramDir(kind);
}

void ProgramStartup(std::string_view programName, const std::function<void()>& frame) {
  PrepareProgram(programName);
  frame();
}

// The lambda holds `program` by reference, which works because the other overload calls it before
// returning and does not store it.
void ProgramStartup(const ShellProgram& program) {
  ProgramStartup(program.name, [&] { Main(program); });
}

}  // namespace shell
