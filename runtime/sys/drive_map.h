#pragma once
// Drive letters of Windows paths ("O:\KELVO\_System\") and the Linux folders they stand for.
//
// The installation configures the map in section "Drives" of its system INI (see installation.h):
// each key is a drive letter ("O" or "O:"), each value a folder; a relative folder counts from the
// installation folder. A letter the installation does not map stands for the folder
// "drives/<letter in lower case>" of the installation folder, so "R:\KELVO\" is
// "<installation>/drives/r/KELVO/". Letters ignore case.

#include <array>
#include <filesystem>
#include <optional>

namespace rt {

class DriveMap {
 public:
  // A map with no letter set: every letter gives its default folder under defaultRoot.
  explicit DriveMap(std::filesystem::path defaultRoot);

  // Maps a letter (A-Z, either case) to a folder; other characters are ignored.
  void set(char letter, std::filesystem::path folder);

  // The folder a letter stands for; nothing for a character that is no letter.
  std::optional<std::filesystem::path> folderFor(char letter) const;

 private:
  std::filesystem::path defaultRoot_;
  std::array<std::filesystem::path, 26> folders_;
};

// The map that path resolution uses: the installation's (read once from its system INI), or the
// one a test set.
DriveMap driveMap();
void setDriveMap(DriveMap map);

}  // namespace rt
