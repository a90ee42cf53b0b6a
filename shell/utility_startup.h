// The start-up of the data tools (the converter and the two ledger tools), run once on the first
// thread: the debug log, the suite settings from the tool's INI file with the optional GetINI
// handler report, for the converter also the version texts and the INI diagnostics switch, then
// the tool's first procedure. The program ends when that procedure returns.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace shell {

// What sets one data tool's start-up apart from the others'.
struct DataTool {
  std::string_view name;     // heads the first debug line ("MERLU-Init: KL_INI (")
  std::string_view iniFile;  // the suite INI file the settings are read from
  bool converter = false;    // sets the version texts and INIDiags and writes the set-up line
};

inline constexpr DataTool MERLU{"MERLU", "Tarvin.INI", true};
inline constexpr DataTool FENWIK{"FENWIK", "TarvinUtil.INI", false};
inline constexpr DataTool OSTRAV{"OSTRAV", "TarvinUtil.INI", false};

// The converter's INI handler diagnostics switch, KEL:INIHandler:Diagnostics of section "SETUP".
inline std::uint8_t INIDiags = 0;

void UtilityStartup(const DataTool& tool, const std::function<void()>& firstProcedure);

}  // namespace shell
