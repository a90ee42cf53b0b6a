/*
 * Keeps the locks of a run in two objects that live as long as the process, one for the company
 * folder and one for the Zip Codes folder. The company folder is taken first, so that the Zip
 * Codes check can recognise a folder the run already holds.
 */
#include "conversion/folder_locks.h"

#include <string>

#include "conversion/conversion_run.h"
#include "runtime/data/errors.h"
#include "runtime/data/lock_file.h"
#include "runtime/sys/windows_path.h"
#include "runtime/ui/dialogs.h"
#include "shell/ultimate_debug.h"

namespace conv {
namespace {

rt::LockFile companyFolder;
rt::LockFile zipCodesFolder;

}  // namespace

bool takeCompanyFolder(std::string_view code) {
  int taken = companyFolder.take(kLockFile);
  if (taken == 0) return true;
  std::string company(code);
  // Only errLocked means another run; any other code is reported with its number and text, as the
  // lock file could not be made.
  std::string text = taken == rt::errLocked
                         ? "Company " + company + " is being converted at another station."
                         : "Company " + company + " cannot be converted: its lock file " + std::string(kLockFile) +
                               " cannot be made.  Error: " + std::to_string(taken) + " " +
                               std::string(rt::errorText(taken)) + ".";
  shell::UD.WriteDebugLine("", (Run.silent != 0 ? "SM: " : "MERLU: ") + text);
  if (Run.silent == 0) {
    rt::ui::message(text + "||Nothing was converted.", "Conversion Cancelled", rt::ui::Icon::Exclamation);
  }
  return false;
}

int takeZipCodesFolder(std::string_view folder) {
  std::string file = std::string(folder) + std::string(kLockFile);
  // Comparing resolved paths recognises one folder under different spellings. A lock file that
  // does not exist yet resolves to nothing and goes straight to take.
  rt::ResolvedPath found = rt::resolveExisting(file);
  if (found && companyFolder.guards(found.path)) return 0;
  if (found && zipCodesFolder.guards(found.path)) return 0;
  return zipCodesFolder.take(file);
}

void releaseFolders() {
  zipCodesFolder.release();
  companyFolder.release();
}

}  // namespace conv
