/*
 * Runs one data tool from the set-up of the debug log to its first procedure. The log comes first
 * because later steps write to it, and the INI name is stored before the settings and the
 * diagnostics switch are read.
 */
#include "shell/utility_startup.h"

#include <string>

#include "runtime/base/text.h"
#include "runtime/sys/ini_file.h"
#include "shell/program_startup.h"
#include "shell/suite_settings.h"
#include "shell/ultimate_debug.h"
#include "shell/version_texts.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {

void UtilityStartup(const DataTool& tool, const std::function<void()>& firstProcedure) {
  SetUpDebugLog();
  iniReportStyle = DataToolsIniReport;
  KL_INIFileName = tool.iniFile;
  UD.WriteDebugLine("", std::string(tool.name) + "-Init: KL_INI (" + KL_INIFileName.str() + ")");
  ReadSuiteSettings();
  if (tool.converter) {
    SetVersionTexts();
    // A missing key gives 0; the cast keeps the low eight bits.
    INIDiags = static_cast<std::uint8_t>(
        rt::textToLong(rt::getIni("SETUP", "KEL:INIHandler:Diagnostics", "0", KL_INIFileName.str())));
    UD.WriteDebugLine("", std::string(tool.name) + "-Main: Prg Setup (INIDiags: " + std::to_string(INIDiags) + ")");
  }
  firstProcedure();
}

}  // namespace shell
