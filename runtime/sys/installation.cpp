#include "runtime/sys/installation.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace rt {

namespace {

std::filesystem::path currentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path("/") : folder;
}

// The current directory when the program started: initialised when the program loads.
const std::filesystem::path startFolder = currentFolder();

std::mutex settingsMutex;
std::optional<Installation> settings;

Installation readInstallation(const std::filesystem::path& folder) { return defaultInstallation(folder); }

}  // namespace

Installation defaultInstallation(const std::filesystem::path& folder) {
  return Installation{folder, DriveMap(folder / "drives")};
}

Installation installation() {
  std::lock_guard lock(settingsMutex);
  if (!settings) settings = readInstallation(startFolder);
  return *settings;
}

void setInstallation(Installation newSettings) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(newSettings);
}

}  // namespace rt
