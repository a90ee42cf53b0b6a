#pragma once
// The installation's system settings: where drive letters point. They are read once, on first
// use, from the INI file "TarvinSystem.INI" in the installation folder, which is the current
// directory of the process when the program started. A missing file or key gives the defaults.
// Tests set the settings in code with setInstallation.

#include <filesystem>

#include "runtime/sys/drive_map.h"

namespace rt {

inline constexpr const char* kInstallationIniName = "TarvinSystem.INI";

struct Installation {
  std::filesystem::path folder;  // the installation folder
  DriveMap drives;               // section "Drives"
};

// The settings an installation in `folder` has when its system INI sets nothing.
Installation defaultInstallation(const std::filesystem::path& folder);

// The current settings (read from the installation's system INI on first use).
Installation installation();
void setInstallation(Installation settings);

}  // namespace rt
