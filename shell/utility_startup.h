// The start-up of the data tools (the converter and the two ledger tools), run once on the first
// thread: the debug log, the suite settings from the tool's INI file with the optional GetINI
// handler report, for the converter also the version texts and the INI diagnostics switch, then
// the tool's first procedure. The program ends when that procedure returns.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace shell {

struct DataTool {
  std::string_view name;     // "MERLU": heads the first debug line ("MERLU-Init: KL_INI (")
  std::string_view iniFile;  // "Tarvin.INI" for the converter, "TarvinUtil.INI" for the ledger tools
  bool converter = false;    // sets the version texts and INIDiags and writes the set-up line
  std::function<void()> firstProcedure;
};

// The converter's INI handler diagnostics switch, KEL:INIHandler:Diagnostics of section "SETUP".
inline std::uint8_t INIDiags = 0;

void UtilityStartup(const DataTool& tool);

}  // namespace shell
