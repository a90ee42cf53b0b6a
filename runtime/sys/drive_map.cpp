/*
 * Turns drive letters into folders. The map is part of the installation's settings: driveMap
 * returns a copy, so changes to it count only once setDriveMap stores it.
 */
#include "runtime/sys/drive_map.h"

#include "runtime/sys/installation.h"
#include "runtime/sys/text_case.h"

namespace rt {

namespace {

std::optional<std::size_t> letterIndex(char letter) {
  char upper = upperAscii(letter);
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  return static_cast<std::size_t>(upper - 'A');
}

}  // namespace

DriveMap::DriveMap(std::filesystem::path defaultRoot) : defaultRoot_(std::move(defaultRoot)) {}

void DriveMap::set(char letter, std::filesystem::path folder) {
  if (auto index = letterIndex(letter)) folders_[*index] = std::move(folder);
}

std::optional<std::filesystem::path> DriveMap::folderFor(char letter) const {
  auto index = letterIndex(letter);
  if (!index) return std::nullopt;
  // An empty path means the letter is not set, so setting an empty folder brings back the default.
  if (!folders_[*index].empty()) return folders_[*index];
  return defaultRoot_ / std::string(1, lowerAscii(letter));
}

DriveMap driveMap() { return installation().drives; }

void setDriveMap(DriveMap map) {
  // Starts from the current settings so that only the drives change.
  Installation settings = installation();
  settings.drives = std::move(map);
  setInstallation(std::move(settings));
}

}  // namespace rt
