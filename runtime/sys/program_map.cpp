#include "runtime/sys/program_map.h"

#include "runtime/sys/text_case.h"

namespace rt {

namespace {

std::string fileNamePart(std::string_view program) {
  std::size_t cut = program.find_last_of("\\/:");
  return upperAscii(cut == std::string_view::npos ? program : program.substr(cut + 1));
}

}  // namespace

ProgramMap::ProgramMap() {
  set("notepad.exe", {"xdg-open"});
  set("KEFTP.EXE", {"keftp"});
}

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
