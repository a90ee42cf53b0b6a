// What distinguishes the programs that share the program start-up and the application frame: the
// program's name and the menu items of its own, each starting a procedure on a new thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/window_desc.h"

namespace shell {

// A menu item that starts its procedure on a new thread, with a stack of `stack` bytes, each
// time the user chooses it; several may so run at once.
struct ThreadItem {
  rt::ui::MenuDesc item;  // its use name, text, key and tip
  std::function<void()> procedure;
  std::size_t stack;
};

// A menu of the program's own; the frame places it between "&Edit" and "&Help".
struct ProgramMenu {
  std::string text;
  std::vector<ThreadItem> items;
};

struct ShellProgram {
  // "RAPTIQ": heads the first debug line ("RAPTIQ-Init: KL_INI ("), names the program in the frame's
  // title.
  std::string_view name;
  // The code under which the frame signs the user on and off ("ZEPHARON01").
  std::string_view applicationCode;
  std::vector<ThreadItem> editItems = {};  // at the head of "&Edit", before its clipboard items
  std::vector<ProgramMenu> menus = {};
};

}  // namespace shell
