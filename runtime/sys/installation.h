#pragma once
// The installation's system settings: where drive letters point, which Linux commands stand for
// the Windows programs the system starts, and where the debugger output goes. They are read once, on first
// use, from the INI file "TarvinSystem.INI" (name without regard to case) in the installation
// folder, which is the current directory of the process when the program started, or the folder
// the environment variable TARVIN_INSTALLATION names (the run-time sets it for every program it
// starts, so a helper started in a company folder finds the same drives). A missing file or key
// gives the defaults. Tests set the settings in code with setInstallation.
//
//   [Drives]
//   O=/srv/tarvin/o      ; a drive letter, with or without ":", and its folder
//   R=shared/r           ; a relative folder counts from the installation folder
//   [Programs]
//   Tarvin.exe=/opt/tarvin/bin/tarvin --suite   ; a Windows program name and its Linux command
//   [Debug]
//   Output=stderr        ; "stderr", a file, or "none" (the default)

#include <filesystem>

#include "runtime/sys/debug_output.h"
#include "runtime/sys/drive_map.h"
#include "runtime/sys/program_map.h"

namespace rt {

inline constexpr const char* kInstallationIniName = "TarvinSystem.INI";
inline constexpr const char* kInstallationVariable = "TARVIN_INSTALLATION";

struct Installation {
  std::filesystem::path folder;   // the installation folder
  DriveMap drives;                // section "Drives"; default: drive_map.h
  ProgramMap programs;            // section "Programs"; default: program_map.h
  DebugOutputTarget debugOutput;  // section "Debug", key "Output"; default: nowhere
};

// The settings an installation in `folder` has when its system INI sets nothing.
Installation defaultInstallation(const std::filesystem::path& folder);

// The settings of the installation in `folder`, read from its system INI.
Installation readInstallation(const std::filesystem::path& folder);

// The current settings (read from the installation's system INI on first use).
Installation installation();
void setInstallation(Installation settings);

}  // namespace rt
