// What distinguishes the programs that share the program start-up and the application frame: the
// program's name and the launcher its frame starts from "&Dummy".
#pragma once

#include <functional>
#include <string_view>

namespace shell {

struct ShellProgram {
  // "RAPTIQ": heads the first debug line ("RAPTIQ-Init: KL_INI ("), names the program in the frame's
  // title and is the code under which it signs on.
  std::string_view name;
  // Started on a new thread each time the user chooses "&Dummy".
  std::function<void()> launcher;
};

}  // namespace shell
