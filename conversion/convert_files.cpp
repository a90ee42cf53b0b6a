/*
 * Drives one run as a chain of steps in which a non-zero flag or a declined question ends the
 * rest. ConvertFiles resets the shared state and takes the company folder, convertHeld owns the
 * window, and convert does the work and answers whether the run completed. The steps pass results
 * to each other through the globals Run, L and SOURCENAME, so their order matters.
 */
#include "conversion/convert_files.h"

#include <cstdint>
#include <memory>
#include <string>

#include "conversion/conversion_log.h"
#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/data_version.h"
#include "conversion/folder_locks.h"
#include "conversion/global_settings.h"
#include "conversion/run_leftovers.h"
#include "conversion/tables/conversion_names.h"
#include "conversion/view_log.h"
#include "runtime/base/queue.h"
#include "runtime/base/text.h"
#include "runtime/data/kept_connections.h"
#include "runtime/data/work_files_ahead.h"
#include "runtime/sys/command_line.h"
#include "runtime/sys/directory_listing.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/text_case.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/database_kind.h"
#include "shell/folder_name.h"
#include "shell/font_scaling.h"
#include "shell/suite_settings.h"
#include "shell/ultimate_debug.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"

namespace conv {
namespace {

namespace ui = rt::ui;

// The numbers of the progress window's controls its code works with.
struct ProgressControls {
  int recordGroup = 0, errorText = 0, pathString = 0, okButton = 0;
};

// The strings are bound to SOURCENAME, L.COUNT and L.RECCOUNT, so assigning those globals and
// redrawing updates the display without naming a control. Controls that the code must address
// itself return their numbers through `c`.
ui::WindowDesc progressWindow(ProgressControls& c) {
  return ui::window("Converting Files", {0, 0, 260, 100})
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::panel("?FILEPANEL", {4, 4, 252, 18}),
          ui::prompt("?FILEPROMPT", "File:", {10, 8, 72, 10}),  // room for "Checking PWProced"
          ui::string("?SOURCENAME", "", {84, 8, 144, 10}).use(SOURCENAME),
          ui::panel("?RECORDPANEL", {4, 26, 252, 20}),
          ui::group("?RECORDGROUP", "", {8, 28, 244, 16},
                    {ui::prompt("?RecordPrompt", "Record #:", {12, 32, 34, 10}),
                     ui::string("?L:COUNT", "", {50, 32, 40, 10}).use(L.COUNT).picture("@n8"),
                     ui::prompt("?OfPrompt", "of", {96, 32, 10, 10}),
                     ui::string("?L:RECCOUNT", "", {110, 32, 40, 10}).use(L.RECCOUNT).picture("@n8")})
              .numbered(c.recordGroup),
          ui::string("?ERRORTEXT", "", {4, 52, 252, 10}).align(ui::Align::Centre).numbered(c.errorText),
          ui::string("?PATHSTRING", "", {4, 64, 252, 10}).align(ui::Align::Centre).numbered(c.pathString),
          ui::button("?OKBUTTON", "&OK", {105, 80, 50, 14}).hide().numbered(c.okButton),
      });
}

std::string companyCode() { return std::string(LOC.CODE.view()); }

void debugLine(const std::string& text) { shell::UD.WriteDebugLine("", text); }

bool confirmed(const std::string& question) {
  return ui::message(question, "Confirm Conversion", ui::Icon::Question, ui::Button::Yes | ui::Button::No,
                     ui::Button::Yes) == ui::Button::Yes;
}

// The reason is stored before StopConversion is called; otherwise Run.stopReason would still hold
// stopOnError from the reset, and a declined question would look like an error.
std::uint8_t userCancelled(StopReason reason) {
  logLine("User cancelled conversion.");
  Run.stopReason = reason;
  return StopConversion();
}

// Step 4: the working directory of "Tarvin.INI", ending in "\".
void readWorkingDir() {
  KL_INIFileName = "Tarvin.INI";
  std::string dir(rt::clip(rt::getIni("Setup", "KEL:WorkingDir", "", KL_INIFileName.str())));
  // A folder that is not there is reported but does not stop the run: the setting is still stored
  // below with its trailing backslash, and only an empty setting stays empty.
  if (dir.empty() || !rt::fileExists(shell::withBackslash(dir) + ".")) {
    debugLine("Unable to find WorkingDir.");
    logLine("Unable to find WorkingDir.");
  }
  Run.workingDir = dir.empty() ? dir : shell::withBackslash(dir);
}

// Step 5: the file kind the table checks name files by.
void readDatabaseKind() {
  const std::string driver = shell::databaseKind().driver();
  // Any other driver leaves both fields blank, as the reset in ConvertFiles made them.
  if (driver == "TOPSPEED" || driver == "BTRIEVE") {
    Run.databaseKind = driver == "TOPSPEED" ? "TPS" : "BTV";
    Run.driverName = driver;
  }
}

// Step 7: the user confirms (silent: a debug line); false when the run ended.
bool confirmConversion() {
  std::string code = companyCode();
  std::string folder = rt::currentDirectory();
  std::string program(MEM.DATAVERDESC.clipped());
  // Equal version texts do not end the run by themselves: the checks still go ahead, at once when
  // silent and otherwise after a yes, so a table left old in a folder already at this version can
  // still be converted.
  if (Run.oldVersionText.clipped() == MEM.DATAVERDESC.clipped()) {
    if (Run.silent) {
      debugLine("SM: Already Converted: " + code);
      return true;
    }
    if (confirmed("Data ALREADY converted.||Version: " + program + "|Folder: " + folder + "||Check files anyway?")) {
      return true;
    }
    userCancelled(stopAlreadyConverted);
    return false;
  }
  if (Run.silent) {
    debugLine("SM: Converting: " + code);
    return true;
  }
  if (confirmed("Confirm conversion.||Data in this folder:|" + folder + "|will be converted from v" +
                Run.oldVersionText.str() + " to v" + program + "||Convert now?")) {
    return true;
  }
  userCancelled(stopConversionNeeded);
  return false;
}

// Step 9: with missing files the user decides (silent: a debug line); false when the run ended.
bool proceedDespiteMissingFiles() {
  if (Run.missingFiles == 0) return true;
  if (Run.silent) {
    debugLine("SM: Missing Files Converting: " + companyCode());
    // The flag for unclassified files is set only along with missingFiles, so the early return
    // above cannot hide it.
    if (Run.unclassifiedFiles != 0) debugLine("SM: Unclassified Files: " + companyCode());
    return true;
  }
  if (confirmed("Some missing files cannot be converted.||Do you wish proceed anyway?")) return true;
  userCancelled(stopMissingFiles);
  return false;
}

// The steps up to the log's trailer; false when a step ended the run.
bool convert(ui::Window& w, const ProgressControls& c) {
  // Both objects must span CheckAllFiles and convertTables, because what the checks open or make
  // ahead is used by the conversions. They are released on every return path, madeAhead first.
  rt::KeptConnections reopened;  // each table file checked, then opened again to convert it
  rt::WorkFilesAhead madeAhead;  // the work files of tables found old, made while checks wait for keys
  // The log has to come first: later steps such as readWorkingDir and userCancelled write lines to
  // it.
  if (CreateConversionLog() != 0) return false;
  readWorkingDir();
  readDatabaseKind();
  if (CheckDataVersion() != 0) return false;
  if (!confirmConversion()) return false;
  // Placed after the confirmation and before the checks, so a user who declines leaves the
  // leftovers where they are, and the checks run on a folder already cleared of them.
  removeRunLeftovers("");  // what a killed run left in the company folder
  Run.missingFiles = 0;
  if (CheckAllFiles() != 0) return false;
  if (!proceedDespiteMissingFiles()) return false;
  // The counters have been hidden since convertHeld opened the window; from here on
  // CleanUpTempFiles and the converters fill them.
  w.unhide(c.recordGroup);
  if (G_CLEANUPTEMPFILES != 0) CleanUpTempFiles();
  if (convertTables() != 0) return false;
  // Tested only after convertTables has finished, so a refused record does not keep the remaining
  // tables from being converted. The run still counts as stopped, and the log gets no trailer.
  if (Run.recordErrors > 0) {
    if (Run.silent) debugLine("SM: Records Not Converted: " + std::to_string(Run.recordErrors) + " " + companyCode());
    StopConversion();
    return false;
  }
  FinishConversionLog();
  return true;
}

// Step 14: "Conversion complete!"; the user closes the window with OK (silent: nobody waits).
void showCompletion(ui::Window& w, const ProgressControls& c) {
  SOURCENAME = "Done";
  w.hide(c.recordGroup);
  w.setProp(c.errorText, ui::Prop::Text, "Conversion complete!");
  w.setProp(c.errorText, ui::Prop::FontStyle, 700);
  w.setProp(c.pathString, ui::Prop::Text, "(Log file is " + ConversionLogName.str() + ")");
  w.unhide(c.okButton);
  w.select(c.okButton);
  if (Run.silent) {
    debugLine("SM: Completed: " + companyCode());
    return;
  }
  // OK does not leave the loop itself: it posts CloseWindow, and the loop ends when accept answers
  // false.
  while (w.accept()) {
    if (ui::event() == ui::Event::OpenWindow) w.select(c.okButton);
    if (ui::accepted() == c.okButton) ui::post(ui::Event::CloseWindow);
  }
}

struct TempFile {
  rt::String<256> NAME;
  rt::String<13> SHORTNAME;
  std::int32_t DATE = 0;
  std::int32_t TIME = 0;
  std::int32_t SIZE = 0;
  std::uint8_t ATTRIB = 0;
};

// ConvertFiles once the run holds the company folder.
void convertHeld() {
  ProgressControls controls;
  auto w = std::make_unique<ui::Window>(progressWindow(controls));
  w->open();
  shell::ScaleWindowFont();
  w->hide(controls.recordGroup);
  // These counters are not part of Run, so the reset in ConvertFiles leaves the values of an
  // earlier run in them.
  L.COUNT = 0;
  L.RECCOUNT = 0;
  showProgressIn(w.get());
  if (Run.silent) debugLine("SM: Active: " + companyCode());
  bool completed = convert(*w, controls);
  if (completed) showCompletion(*w, controls);
  // The pointer is cleared before the window is destroyed, or a later progress call would reach a
  // dead window. The window goes before the log question, so that question and ViewLog appear
  // without it.
  showProgressIn(nullptr);
  w.reset();
  if (!completed) return;
  if (Run.silent) {
    debugLine("SM: Silent : " + companyCode());
  } else if (ui::message("Would you like to view the log file?", "View Log File?", ui::Icon::Question,
                         ui::Button::Yes | ui::Button::No, ui::Button::Yes) == ui::Button::Yes) {
    ViewLog();
  }
}

}  // namespace

// The command line is tried first, in any letter case, and the setting is read only when the word
// is not there. The setting must convert to exactly 1: a value of 2 leaves the run interactive.
bool silentMode() {
  if (rt::upperAscii(rt::commandLine().word(3)) == "SILENT") return true;
  return rt::textToLong(rt::getIni("TestSettings", "KEL:ConvertSilent", "0", pomerixGlobalIni())) == 1;
}

void CleanUpTempFiles() {
  SOURCENAME = "Temp Files";
  L.COUNT = 0;
  L.RECCOUNT = 0;
  // The names are gathered before the first removal, so the total shown is known from the start
  // and deleting does not disturb the listing.
  rt::Queue<TempFile> LQT;
  for (const rt::DirectoryEntry& entry : rt::listDirectory("*.tmp")) {
    if (entry.isFolder) continue;
    TempFile file;
    file.NAME = entry.name;
    file.SIZE = static_cast<std::int32_t>(entry.size);
    LQT.add(file);
  }
  L.RECCOUNT = static_cast<std::int32_t>(LQT.records());
  // L.COUNT is both the queue position, counted from 1, and the number on display. With 3 files
  // the window shows 1 to 3 of 3, and L.COUNT is left at 4.
  for (L.COUNT = 1; L.COUNT <= L.RECCOUNT; ++L.COUNT) {
    const TempFile* file = LQT.get(static_cast<std::size_t>(L.COUNT));
    if (file == nullptr) break;
    showPathString(file->NAME.clipped());
    rt::removeFile(file->NAME.clipped());
  }
}

void ConvertFiles() {
  Run = ConversionRun{};
  RunStopped = false;
  // Must follow the reset of Run, which would set the flag back to 0.
  Run.silent = silentMode() ? 1 : 0;
  // A second run on a company being converted stops before it touches anything, its log included.
  if (!takeCompanyFolder(rt::clip(companyCode()))) {
    RunStopped = true;
    return;
  }
  // The folder stays held until convertHeld returns, which includes the completion window and the
  // offer to view the log.
  convertHeld();
  releaseFolders();
}

}  // namespace conv
