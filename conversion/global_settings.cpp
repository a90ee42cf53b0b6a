/*
 * Builds the settings file's path and reads the diagnostics switch; the file is consulted only
 * when KEL.Diagnostics is not 1, and a missing key counts as 0.
 */
#include "conversion/global_settings.h"

#include "runtime/base/text.h"
#include "runtime/sys/ini_file.h"
#include "shell/folder_name.h"
#include "shell/suite_settings.h"
#include "suite/varnix32/kelvo_table.h"

namespace conv {

std::string pomerixGlobalIni() { return shell::withBackslash(shell::fieldText(KEL.WorkingDir)) + "PomerixGlobal.INI"; }

bool diagnosticsOn() {
  return KEL.Diagnostics == 1 || rt::textToLong(rt::getIni("SETUP", "KEL:Diagnostics", "0", pomerixGlobalIni())) == 1;
}

}  // namespace conv
