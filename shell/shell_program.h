// What distinguishes the programs that share the program start-up and the application frame: the
// program's name, the frame's caption, the menu items of its own, each starting a procedure on a
// new thread, what "&Open Company" does, a procedure the frame starts as soon as it has opened and
// what the program does as a company is signed on.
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
  std::string_view caption = "KELVO for Windows";
  // The buttons of the frame's tool bar (frame_toolbar.h); none: the frame has no tool bar.
  std::vector<rt::ui::ControlDesc> toolbar = {};
  // The controls the frame's tool bar holds beside its buttons (a panel).
  std::vector<rt::ui::ControlDesc> toolbarControls = {};
  // "&Open Company" only refreshes the date, the table names and the user and computer names (the
  // title follows at the next timer), in place of signing on again.
  bool openCompanyRefreshes = false;
  // Started on a new thread (default stack) at the frame's first open event, after MEM:TCEVENT
  // has been set to 1279, the user event the program's windows post one another.
  std::function<void()> startOnOpen = {};
  // Run on the frame's thread each time the user is signed on to a company (as the frame opens
  // and at "&Open Company"), before any window of the program reads the company's tables.
  std::function<void()> onSignOn = {};
};

}  // namespace shell
