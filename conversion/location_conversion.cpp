/*
 * Rewrites the company list into its new layout through a work file. The old list is first copied
 * aside under a stamped name, then read record by record into the work file, which is copied over
 * the list only after the whole of it was read and added. Both tables get their file through the
 * shared LocationConversionName, so the order in which it is set and the tables are opened
 * matters.
 */
#include "conversion/location_conversion.h"

#include <string_view>

#include "conversion/conversion_log.h"
#include "conversion/global_settings.h"
#include "conversion/tables/location_sets.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/table.h"
#include "runtime/data/table_files.h"
#include "runtime/sys/file_services.h"
#include "runtime/ui/dialogs.h"
#include "shell/data_path.h"
#include "shell/folder_name.h"
#include "shell/suite_settings.h"
#include "shell/ultimate_debug.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/shared_globals.h"

namespace conv {
namespace {

// One kind of company list file: its old and new declarations, its files and the words its
// messages name them by.
struct LocationFiles {
  const rt::TableDecl& oldDecl;
  const rt::TableDecl& newDecl;
  std::string_view table;
  std::string_view work;
  std::string_view oldWord;
  std::string_view newWord;
};

const LocationFiles kBtrieve{LOC_OBDecl, LOC_NBDecl, "LOCATION.BTV", "LOCATION_NB.BTV", "Location_OB", "Location_NB"};
const LocationFiles kTopSpeed{LOC_OTDecl, LOC_NTDecl, "LOCATION.TPS", "LOCATION_NT.TPS", "Location_OT", "Location_NT"};

// Reads the current error state, so it has to run before any other file call.
void showError(const std::string& action) {
  tell("Error " + std::to_string(rt::errorCode()) + " - " + std::string(rt::clip(rt::error())) + " " + action);
}

// `ConvertLocationBTV` / `ConvertLocationTPS`.
std::int32_t convertLocation(const LocationFiles& files, const std::string& folder, std::int32_t& counter) {
  // Each table is bound to its record here: next() fills old, and add() writes what fresh holds.
  LocationOldRecord old;
  LocationRecord fresh;
  rt::Table oldTable(files.oldDecl, old);
  rt::Table newTable(files.newDecl, fresh);
  std::string work = folder + std::string(files.work);
  // Shared way out for every failure: it shows the error before closing, which could replace it,
  // then closes both tables so that the work file can be removed. The old list is left as it was.
  auto giveUp = [&](const std::string& action) {
    showError(action);
    oldTable.close();
    newTable.close();
    rt::removeTableFile(work);
    return 1;
  };
  // The name points to the work file for create and open, and is switched to the old list only
  // once the new table is open.
  LocationConversionName = work;
  newTable.create();
  if (rt::errorCode() != 0) return giveUp("creating " + std::string(files.newWord) + ".");
  newTable.open(rt::accessReadWriteDenyWrite);
  if (rt::errorCode() != 0) return giveUp("opening " + std::string(files.newWord) + ".");
  LocationConversionName = folder + std::string(files.table);
  oldTable.open(rt::accessReadWriteDenyNone);
  if (rt::errorCode() != 0) return giveUp("opening " + std::string(files.oldWord) + ".");
  oldTable.set();
  for (oldTable.next(); rt::errorCode() == 0; oldTable.next()) {
    // The record is carried over as one block, not field by field, so the old and new layouts must
    // agree on where their shared fields lie.
    fresh.assign(old.view());
    newTable.add();
    if (rt::errorCode() != 0) return giveUp("adding " + std::string(files.newWord) + ": " + old.CODE.str());
    // Counts on from the caller's value and is not reset here; after a failure it keeps the
    // records added so far.
    ++counter;
  }
  // Only the end of the old file ends the copy: a list read in part would lose companies.
  if (rt::errorCode() != rt::errRecordNotAvailable) return giveUp("reading " + std::string(files.oldWord) + ".");
  shell::UD.WriteDebugLine("", "Finished adding " + std::to_string(counter) + " Locations.");
  // Both files are closed before the caller copies the work file over the list.
  oldTable.close();
  newTable.close();
  return 0;
}

}  // namespace

std::int32_t ConvertLocationFile(const std::string& stamp, const std::string& extension, std::int32_t& counter) {
  std::string folder = shell::withBackslash(shell::fieldText(KEL.WorkingDir));
  std::string values[] = {shell::fieldText(KEL.WorkingDir), std::string(rt::clip(shell::runtimeDataPath())),
                          rt::currentDirectory(), KLGFN_LOC_FileName.str()};
  if (diagnosticsOn()) {
    tell("WD: " + values[0] + "|SPD: " + values[1] + "|Pth: " + values[2] + "|LOC: " + values[3]);
  }
  shell::UD.WriteDebugLine("", "WD: " + values[0] + " SPD: " + values[1] + " Pth: " + values[2] + " LOC: " + values[3]);
  // Only the exact text "TPS" selects the TopSpeed files; any other extension takes the Btrieve
  // ones.
  const LocationFiles& files = extension == "TPS" ? kTopSpeed : kBtrieve;
  rt::copyTableFile(folder + "LOCATION." + extension, folder + "LOCATION_OLD_" + stamp);
  // A non-zero result returns before the copies below, so a failed conversion never reaches the
  // list itself.
  if (std::int32_t result = convertLocation(files, folder, counter)) return result;
  rt::copyTableFile(folder + std::string(files.work), folder + "LOCATION_NEW_" + stamp);
  rt::copyTableFile(folder + std::string(files.work), folder + std::string(files.table));
  rt::removeTableFile(folder + std::string(files.work));
  return 0;
}

}  // namespace conv
