#include "conversion/bkvlk_pbzip_checks.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "conversion/central_table.h"
#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/folder_locks.h"
#include "conversion/run_leftovers.h"
#include "conversion/tables/conversion_names.h"
#include "conversion/zip_codes_folder.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/program_runner.h"
#include "runtime/sys/windows_path.h"
#include "runtime/ui/dialogs.h"
#include "shell/folder_name.h"
#include "suite/varnix32/location_table.h"

namespace conv::checks {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kArchive = "NEWDATA.ZIP";

// Where an installation ships the archive: the run's working directory; else the company folder.
std::string archiveName() {
  std::string shipped = Run.workingDir.str() + std::string(kArchive);
  if (rt::fileExists(shipped)) return shipped;
  std::string company = shell::withBackslash(std::string(LOC.PATH.clipped())) + std::string(kArchive);
  return rt::fileExists(company) ? company : shipped;
}

// KEFTP.EXE extracts the file from the archive, under the busy cursor; the log tells how it went.
void restoreFromArchive(std::string_view name) {
  std::string archive = archiveName();
  if (!rt::fileExists(archive)) {
    logLine("Unable to extract BKvlk using KEFTP");
    logLine("    (could not find file \"" + archive + "\")");
    return;
  }
  ui::setWaitCursor(true);
  int error =
      rt::runProgram("KEFTP.EXE UnZip(\"" + archive + "\",\"\",\"\",\"" + std::string(name) + "\",\"SKIP\") ", true);
  int run = rt::lastRunCode();
  ui::setWaitCursor(false);
  if (run != 0 || !rt::fileExists(name)) {
    logLine("Unable to extract BKvlk using KEFTP");
    logLine("    (run=" + std::to_string(run) + " error=" + std::to_string(error) + " file=" + std::string(name) + ")");
    return;
  }
  logLine("Replaced missing BKvlk from NEWDATA.ZIP");
}

// Central record 2 in its layout; false (and the log line) when Central cannot be read.
bool zipFolderRead() {
  ZipFolderRecord record = readZipFolderRecord();
  if (record.failure.code == 0) return true;
  logLine("Unable to open Central for PBzip file.  Error: " + std::to_string(record.failure.code) + " " +
          std::string(rt::clip(record.failure.text)));
  raiseUnclassifiedFlag(record.failure.code);
  return false;
}

// The run holds the Zip Codes folder, which other companies may share, before it cleans up or
// converts anything there (folder_locks.h); while another run holds it, PBzip is left as it is.
bool zipCodesFolderHeld() {
  int code = takeZipCodesFolder(zipCodesFile(""));
  if (code == 0) return true;
  if (code == rt::errLocked) {
    logLine("Zip Codes folder is being converted at another station.  PBzip not converted.");
  } else {
    logLine("Unable to lock Zip Codes folder for PBzip file.  Error: " + std::to_string(code) + " " +
            std::string(rt::errorText(code)) + ".");
  }
  raiseUnclassifiedFlag(code);
  return false;
}

// The folder is the company's data folder (the current directory), whatever the case of its name
// and whether it ends in a back-slash.
bool inDataFolder(std::string_view folder) {
  rt::ResolvedPath found = rt::resolveExisting(folder);
  std::error_code error;
  return found && std::filesystem::equivalent(found.path, rt::currentDirectory(), error);
}

// The user's consent to convert a Zip Codes file that lies apart from the data. The question names
// the file and the data folder as the settings name them (Central, the company list).
bool zipConversionConfirmed(const std::string& name) {
  if (Run.silent != 0) return true;
  std::string text =
      "The Zip Codes file is in a different folder than your data.|It may also be used by other data "
      "folders.||(zip code file=" +
      name + "|(data folder=" + std::string(LOC.PATH.clipped()) + "||Do you want to convert the Zip Codes file?";
  return ui::message(text, "Confirm Zip Codes Conversion", ui::Icon::Question, ui::Button::Yes | ui::Button::No,
                     ui::Button::Yes) == ui::Button::Yes;
}

}  // namespace

std::uint8_t CheckBKvlk(const TableCheck& check) {
  const CheckedTable* table = plannedTable(check.label);
  if (table == nullptr || table->current == nullptr) return 0;
  beginCheck(check, check.file);
  if (!fileOfCheckExists(check, check.file)) restoreFromArchive(check.file);
  if (fileOfCheckExists(check, check.file)) {
    FileResult opened = tryOpen(*table->current);
    if (opened.code == 0) {
      ConversionStatus(check.label) = "NEW";
    } else if (!layoutMismatch(check, opened.code)) {
      logLine("Unable to open new BKvlk file.  Error: " + opened.suffix());
      raiseUnclassifiedFlag(opened.code);
    }
    return 0;
  }
  FileResult created = tryCreate(*table->current);
  if (created.code != 0) {
    logLine("Unable to create missing BKvlk file.  Error: " + created.suffix());
    raiseUnclassifiedFlag(created.code);
    return 0;
  }
  logLine("Created missing BKvlk file.  However, it contains no data.");
  logLine("    Please replace with latest version.");
  ConversionStatus(check.label) = "CREATE";
  return 0;
}

std::uint8_t CheckPBzip(const TableCheck& check) {
  const CheckedTable* table = plannedTable(check.label);
  if (table == nullptr || table->current == nullptr) return 0;
  beginCheck(check, check.file);
  if (!zipFolderRead()) return 0;
  if (!zipCodesFolderHeld()) return 0;
  removeRunLeftovers(zipCodesFile(""));  // as in the company folder before the checks
  std::string name = zipCodesFile(check.file);
  SOURCENAME = name;
  TARGETNAME = name;
  if (!fileOfCheckExists(check, name)) {
    logLine("Unable to find PBzip file.  File not converted.");
    raiseMissingFlag();
    return 0;
  }
  FileResult current = tryOpen(*table->current);
  if (current.code == 0) {
    ConversionStatus(check.label) = "NEW";
    return 0;
  }
  if (!layoutMismatch(check, current.code)) {
    logLine("Unable to open new PBzip file.  Error: " + current.suffix());
    raiseUnclassifiedFlag(current.code);
    return 0;
  }
  std::string folder(rt::clip(C02.ZIP_PATH.view()));
  if (!folder.empty() && !inDataFolder(folder) && !zipConversionConfirmed(name)) {
    logLine("PBzip skipped by user.");
    ConversionStatus(check.label) = "SKIP";
    return 0;
  }
  classifyOldSets(check, *table, name, "Old PBzip is missing or unknown version");
  return 0;
}

}  // namespace conv::checks
