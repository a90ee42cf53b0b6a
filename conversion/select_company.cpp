#include "conversion/select_company.h"

#include <initializer_list>
#include <string>

#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/convert_files.h"
#include "conversion/global_settings.h"
#include "conversion/location_conversion.h"
#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/errors.h"
#include "runtime/sys/command_line.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/program_runner.h"
#include "runtime/sys/text_case.h"
#include "runtime/ui/dialogs.h"
#include "shell/database_kind.h"
#include "shell/folder_name.h"
#include "shell/guarded_open.h"
#include "shell/suite_settings.h"
#include "shell/templates/company_selection.h"
#include "shell/ultimate_debug.h"
#include "shell/utility_startup.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace conv {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kSuiteIni = "Tarvin.INI";

// What the procedure keeps while it runs.
struct Selection {
  rt::String<20> DATAVERSION;  // L:DATAVERSION
  rt::String<20> VERSION;      // L:VERSION
  rt::String<40> stamp;        // the run stamp that names the Location backups
  std::int32_t locationRecords = 0;
  bool tablesOpened = false;
  bool closed = false;
  int convertButton = 0;
};
Selection selection;

void writeDebugLine(const std::string& text) { shell::UD.WriteDebugLine("", text); }

std::string trimmedPictured(std::int32_t number, std::string_view picture) {
  return std::string(rt::trim(rt::format(rt::Value::number(number), picture)));
}

// The company folder: the path followed by "\.", or else by ".".
bool folderExists(const std::string& path) { return shell::companyFolderExists(path) || rt::fileExists(path + "."); }

// Runs ConvertFiles in the company folder and comes back; false when the folder cannot be entered.
bool convertIn(const std::string& path) {
  std::string saved = rt::currentDirectory();
  if (rt::setCurrentDirectory(path) != rt::sysOk) return false;
  ConvertFiles();
  rt::setCurrentDirectory(saved);
  return true;
}

// Step 4 of Convert: a company path ".\DATA\C1" under KEL:ProgramDir of "Tarvin.INI"; the record
// is written back only when that folder exists.
void rewritePath() {
  std::string path(LOC.PATH.clipped());
  std::string programDir(rt::clip(rt::getIni("Setup", "KEL:ProgramDir", "", kSuiteIni)));
  if (!path.starts_with(".\\") || programDir.empty()) return;
  std::string rewritten = shell::withBackslash(programDir) + path.substr(2);
  if (!folderExists(rewritten)) return;
  LOC.PATH = rewritten;
  Location.put();
  std::string head = "LOCATION: : " + LOC.CODE.str() + " - " + rewritten;
  if (rt::errorCode() == 0) {
    ui::message(head + "||Updated OK: " + rewritten);
  } else {
    ui::message(head + "|Error " + std::to_string(rt::errorCode()) + " - " + std::string(rt::clip(rt::error())) +
                "||NOT Updated: " + rewritten);
  }
}

void convertCompany() {
  if (!shell::companyInList("You must select a company to convert.")) return;
  rewritePath();
  std::string path(LOC.PATH.clipped());
  if (!folderExists(path) || !convertIn(path)) {
    shell::companyNote("Sorry, that company has a bad path.||Path: " + path + "|KEL:ProgramDir: " +
                       shell::fieldText(KEL.ProgramDir) + "|KEL:WorkingDir: " + shell::fieldText(KEL.WorkingDir));
  }
}

ui::WindowDesc selectWindow() {
  return ui::window("Select Company to Convert", {0, 0, 220, 172})
      .centred()
      .icon("~kelvo.ico")
      .font("Arial", 8)
      .controls({
          shell::companyList({8, 8, 204, 112}, "40L(1)|_M~Code~@s5@", "100L(1)|_M~Name~@s40@"),
          ui::check("?G:CLEANUPTEMPFILES", "Clean up temp files", {8, 126, 90, 10}).use(G_CLEANUPTEMPFILES),
          ui::string("?L:DATAVERSION", "", {112, 126, 100, 10}).use(selection.DATAVERSION).align(ui::Align::Right),
          ui::string("?L:VERSION", "", {112, 137, 100, 10}).use(selection.VERSION).align(ui::Align::Right),
          shell::takeCompanyButton("?Convert", "C&onvert", {108, 152, 50, 14}, selection.convertButton, convertCompany),
          shell::exitSelectionButton({162, 152, 50, 14}),
      });
}

// The log of the conversion just made in `folder` gets `lines` after its trailer.
void addToConversionLog(const std::string& folder, std::initializer_list<std::string> lines) {
  std::string saved = rt::currentDirectory();
  if (rt::setCurrentDirectory(folder) != rt::sysOk) return;
  ConversionLog.open();
  if (rt::errorCode() == 0) {
    for (const std::string& line : lines) logLine(line);
    ConversionLog.close();
  }
  rt::setCurrentDirectory(saved);
}

// Starts the program the command line asks for once the company in `folder` is converted. One
// that cannot be started is told where the conversion tells its failures: in its log and the
// debug log, and, unless the run is silent, in a box. True when it started.
bool startAfterConversion(const std::string& commandLine, const std::string& folder) {
  rt::StartedProgram program = rt::startProgram(commandLine);
  if (program.error() == rt::sysOk) return true;
  std::string failure = "Unable to start " + commandLine;
  writeDebugLine("MERLU: " + failure + ": " + program.failure());
  addToConversionLog(folder, {failure, "    (" + program.failure() + ")"});
  if (!silentMode()) ui::message(failure + "||" + program.failure());
  return false;
}

// The command line names a company: convert it, then end or go on by the second word. True: the
// procedure ends.
bool ConvertFromCommandLine() {
  std::string argument(rt::clip(rt::commandLine().word(1)));
  LOC.CODE = argument;
  if (LOC.CODE.clipped().empty()) return false;
  std::string code = LOC.CODE.str();
  bool silent = silentMode();
  // A code longer than a company code names no company: cut to five characters it could name
  // another one.
  bool named = argument.size() <= LOC.CODE.capacity;
  if (named) Location.get(LOC_K_CODE);
  if (!named || rt::errorCode() != 0) {
    if (!silent) return false;
    writeDebugLine("SM: Company Not Found: " + argument);
    ExitStatus = 1;
    return true;
  }
  std::string path(LOC.PATH.clipped());
  if (!folderExists(path) || !convertIn(path)) {
    if (!silent) return false;
    writeDebugLine("SM: Bad Path: " + code);
    ExitStatus = 1;
    return true;
  }
  // A silent caller hears of a stopped run (records refused or not replaced included) and of
  // files that are there but could not be classified; missing files alone are no failure.
  int outcome = RunStopped || Run.unclassifiedFiles != 0 ? 1 : 0;
  std::string next(rt::clip(rt::commandLine().word(2)));
  if (next.empty()) return false;
  if (rt::upperAscii(next).find(".EXE") != std::string::npos) {
    if (!startAfterConversion(next, path)) outcome = 1;
  } else if (next == "EXIT") {
    writeDebugLine("SM: Conversion EXIT: " + std::string(LOC.CODE.view()));
  } else if (!startAfterConversion("Tarvin.exe", path)) {
    outcome = 1;
  }
  ExitStatus = outcome;
  return true;
}

// Opening steps 1 to 5; false when the procedure ends.
bool openCompanyList() {
  shell::nameCompanyList(rt::getIni("Setup", "KEL:WorkingDir", ".\\KELVO\\_System", kSuiteIni));
  selection.VERSION = "Program v" + MEM.KLVERSIONNUM.str() + "." + MEM.KLVERSIONEXT.str();
  selection.DATAVERSION = "Data v" + MEM.DATAVERDESC.str();
  if (shell::fieldText(KEL.WorkingDir).empty()) {
    KEL.WorkingDir = rt::getIni("SETUP", "KEL:WorkingDir", ".\\KELVO\\_System", kSuiteIni);
    if (diagnosticsOn()) tell("Fixed Empty WorkingDir: " + shell::fieldText(KEL.WorkingDir));
  }
  selection.stamp = trimmedPictured(rt::today(), "@d12") + "_" + trimmedPictured(rt::clock(), "@t05");
  std::string extension = rt::upperAscii(Location.driver()) == "TOPSPEED" ? "TPS" : "BTV";
  Location.open(rt::accessReadWriteDenyNone);
  if (rt::errorCode() == rt::errInvalidRecordDeclaration) {
    return ConvertLocationFile(selection.stamp.str(), extension, selection.locationRecords) == 0;
  }
  if (rt::errorCode() != 0) {
    std::string code = std::to_string(rt::errorCode());
    std::string wd = shell::fieldText(KEL.WorkingDir);
    tell("Error Opening LOCATION!||Error: " + code + " -  " + std::string(rt::clip(rt::error())) +
             "||File: " + KLGFN_LOC_FileName.str() + "||WorkingDir: " + wd,
         "LOCATION Error!");
    writeDebugLine("Error Opening LOCATION: " + code + " - " + rt::error() + " WD: " + wd);
    return false;
  }
  if (Location.used == 0) Location.close();
  return true;
}

// The SQL database kind keeps its tables on a server this program cannot convert.
bool refusedDatabaseKind() {
  if (shell::databaseKind().driver() != "MSSQL") return false;
  writeDebugLine("MERLU: The SQL database kind cannot be converted by this program.");
  if (!silentMode()) {
    ui::message("The SQL database kind cannot be converted by this program.", "Conversion Cancelled");
  }
  return true;
}

std::uint8_t SelectCompanyClose() {
  if (selection.closed) return 1;
  selection.closed = true;
  if (selection.tablesOpened) {
    writeDebugLine("MERLU-Main: Prg Exit (INIDiags: " + std::to_string(shell::INIDiags) + ")");
  }
  shell::WriteSuiteSettings();
  if (selection.tablesOpened) {
    shell::CloseTableForUse(Location);
    shell::CloseTableForUse(KELVO);
  }
  if (GlobalResponse == 0) GlobalResponse = request::RequestCancelled;
  return 1;
}

}  // namespace

void SelectCompany() {
  selection = Selection{};
  GlobalResponse = 0;
  if (refusedDatabaseKind() || !openCompanyList()) {
    ExitStatus = 1;
    SelectCompanyClose();
    return;
  }
  shell::OpenTableForUse(Location, 0);
  shell::OpenTableForUse(KELVO, 1);
  selection.tablesOpened = true;
  if (!ConvertFromCommandLine()) {
    shell::BrowseDesc browse = shell::companyBrowse("SelectCompany", selectWindow, shell::Locator::Incremental,
                                                    &selection.convertButton, std::string(kSuiteIni));
    browse.list.opensOnRecord = true;  // on the company the command line named, if any
    shell::RunBrowse(std::move(browse));
  }
  SelectCompanyClose();
}

}  // namespace conv
