/*
 * Builds the settings from defaults that the system INI overrides, and keeps one copy for the
 * process. readInstallation takes defaultInstallation and lets the sections "Drives", "Programs"
 * and "Debug" change it in turn. installation() keeps the first result in `settings` under
 * settingsMutex and hands out copies, so a caller's copy does not change when setInstallation
 * replaces the settings.
 */
#include "runtime/sys/installation.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>

#include "runtime/sys/command_line.h"
#include "runtime/sys/ini_document.h"
#include "runtime/sys/text_case.h"

namespace rt {

namespace {

std::filesystem::path currentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::filesystem::path("/") : folder;
}

// The installation folder: the one a program of the tool set that started this one names
// (kInstallationVariable), else the current directory when the program started. Initialised when
// the program loads.
std::filesystem::path installationFolder() {
  const char* named = std::getenv(kInstallationVariable);
  return named != nullptr && *named != '\0' ? std::filesystem::path(named) : currentFolder();
}
// Fixed before main runs, so a later change of the current directory does not move the
// installation.
const std::filesystem::path startFolder = installationFolder();

std::mutex settingsMutex;
std::optional<Installation> settings;

// The installation's system INI, found in its folder without regard to case.
IniDocument readSystemIni(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that cannot be listed ends the loop and gives an empty document, so the defaults
  // stay. When two names differ only in case, the first one listed wins.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!equalsIgnoreCase(it->path().filename().string(), kInstallationIniName)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    return IniDocument(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return IniDocument();
}

void readDrives(const IniDocument& ini, const std::filesystem::path& folder, DriveMap& drives) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string key(1, letter);
    auto mapped = ini.get("Drives", key);
    if (!mapped) mapped = ini.get("Drives", key + ":");
    // An empty value keeps the default folder. Joining leaves an absolute value as it is: with
    // folder /srv/app, "shared/r" gives /srv/app/shared/r, but "/data/r" stays /data/r.
    if (mapped && !mapped->empty()) drives.set(letter, folder / *mapped);
  }
}

void readPrograms(const IniDocument& ini, const std::filesystem::path& folder, ProgramMap& programs) {
  for (const std::string& name : ini.keys("Programs")) {
    std::vector<std::string> command = splitCommandLine(*ini.get("Programs", name));
    // "bin/tool" counts from the folder; "xdg-open" has no slash and is left for the search path.
    if (!command.empty() && command[0].find('/') != std::string::npos && command[0][0] != '/')
      command[0] = (folder / command[0]).string();
    // An empty command removes the name, so a key without a value switches off a default.
    programs.set(name, std::move(command));
  }
}

DebugOutputTarget readDebugOutput(const IniDocument& ini, const std::filesystem::path& folder) {
  std::string output = ini.get("Debug", "Output").value_or("");
  if (output.empty() || equalsIgnoreCase(output, "none")) return {};
  if (equalsIgnoreCase(output, "stderr")) return {DebugOutputTarget::standardError, {}};
  return {DebugOutputTarget::file, folder / output};
}

}  // namespace

Installation readInstallation(const std::filesystem::path& folder) {
  Installation result = defaultInstallation(folder);
  IniDocument ini = readSystemIni(folder);
  readDrives(ini, folder, result.drives);
  readPrograms(ini, folder, result.programs);
  result.debugOutput = readDebugOutput(ini, folder);
  return result;
}

Installation defaultInstallation(const std::filesystem::path& folder) {
  return Installation{folder, DriveMap(folder / "drives"), ProgramMap(), DebugOutputTarget()};
}

Installation installation() {
  {
    std::lock_guard lock(settingsMutex);
    if (settings) return *settings;
  }
  Installation read = readInstallation(startFolder);
  std::lock_guard lock(settingsMutex);
  // The file is read without the lock, so two threads may both read it. The second test keeps
  // whatever was stored meanwhile, by the other thread or by setInstallation.
  if (!settings) settings = std::move(read);
  return *settings;
}

void setInstallation(Installation newSettings) {
  std::lock_guard lock(settingsMutex);
  settings = std::move(newSettings);
}

}  // namespace rt
