/*
 * Keeps commands under upper-case names, so set and commandFor meet whatever the case; commandFor
 * also cuts a path to its last part.
 */
#include "runtime/sys/program_map.h"

#include <filesystem>
#include <system_error>

#include "runtime/sys/text_case.h"

namespace rt {

namespace {

std::string fileNamePart(std::string_view program) {
  // In "C:\P\keftp.exe" the last separator is at 4, which leaves "KEFTP.EXE".
  std::size_t cut = program.find_last_of("\\/:");
  return upperAscii(cut == std::string_view::npos ? program : program.substr(cut + 1));
}

// A program of this tool set: the one installed beside the running program, else the one the
// search path finds.
std::string toolSetProgram(const std::string& name) {
  std::error_code error;
  std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name;
  // Without the error test, a failed link read would leave just `name`, looked up in the current
  // directory.
  if (!error && std::filesystem::exists(beside, error)) return beside.string();
  return name;
}

}  // namespace

ProgramMap::ProgramMap() {
  set("notepad.exe", {"xdg-open"});
  set("KEFTP.EXE", {toolSetProgram("keftp")});
}

// The name must come without a folder: it is not cut here, so a key with one would never be found.
void ProgramMap::set(std::string_view windowsName, std::vector<std::string> command) {
  if (command.empty())
    commands_.erase(upperAscii(windowsName));
  else
    commands_[upperAscii(windowsName)] = std::move(command);
}

std::optional<std::vector<std::string>> ProgramMap::commandFor(std::string_view windowsProgram) const {
  auto found = commands_.find(fileNamePart(windowsProgram));
  if (found == commands_.end()) return std::nullopt;
  return found->second;
}

}  // namespace rt
