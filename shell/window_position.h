// A window's place and size kept in an INI section named after its procedure: keys "Maximize" and
// "Minimize" ("Yes"/"No"), "XPos", "YPos", "Width" and "Height" (dialog units). Both act on the
// calling thread's current window.
//
// Saving writes the six keys in one write of the file, every key or none: no position for a
// maximised or minimised window and no size for a window that is not resizable (the keys are
// removed). Restoring does nothing unless "Maximize" reads exactly "Yes" or "No"; it applies the
// keys present (the size only to a resizable window), maximises or un-maximises, and never leaves
// the window minimised.
#pragma once

#include <string_view>

namespace shell {

// The INI file that keeps the windows' positions.
inline constexpr std::string_view kPositionIni = "TarvinUtil.INI";

void SaveWindowPosition(std::string_view iniFile, std::string_view section);
void RestoreWindowPosition(std::string_view iniFile, std::string_view section);

}  // namespace shell
