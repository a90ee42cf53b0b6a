// The browse procedure: a window that lists one table a page at a time (browse_list.h), with one
// tab per sort order, Select, Insert, Change, Delete and Close, and any buttons of its own that
// call other windows. Every list window procedure runs RunBrowse with its own BrowseDesc.
//
// The call: GlobalRequest 4 at entry opens the browse in select mode (Select shown, made the
// default button and enabled; the first fill highlights the caller's record in the buffer);
// anything else opens a plain browse (Select hidden and disabled). GlobalRequest and
// GlobalResponse are 0 while it runs. On return GlobalResponse is 1 after Select, and after
// Close outside select mode; 2 after Close in select mode and when the window is closed another
// way. After Select and Close the highlighted record, read again, is in the table's buffer.
//
// It follows the window conventions: its tables opened through the guarded open with their use
// counters (none created), its names bound in a scope of its own, the thread registry, font
// scaling, the window position under the procedure name in the INI file the description names
// ("TarvinUtil.INI" unless it names another), and the status
// text: a blank and the procedure name after every event, "Main Menu" once it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/data/table.h"
#include "runtime/ui/window_desc.h"
#include "shell/templates/browse_list.h"

namespace shell {

// A browse window: its list's control, columns and buttons, the sheet of sort orders (one tab per
// order, in the order of BrowseListDesc's orders), Close and any buttons of its own with their
// actions are found in the description by their roles (window_parts.h). A button's action runs
// after the highlighted record was read again (not at all when it is gone: the list says so); the
// browse then refreshes and gives its list the focus.
struct BrowseDesc {
  std::string procedure;
  // Opened in this order and released in this order; each record is bound by its prefix.
  std::vector<rt::Table*> tables;
  std::function<rt::ui::WindowDesc()> window;
  BrowseListDesc list;
  bool focusListOnTab = true;  // a tab chosen gives the list the focus
  bool resizer = true;         // the window resizer grows the list with the window
  // Runs after the window was registered and scaled, before its position is restored.
  std::function<void()> afterOpen = {};
  // Runs at each refresh of the window, the highlighted record in the buffer (cleared when the
  // list is empty), before the window is displayed: for controls that show more of that record.
  std::function<void(rt::ui::Window&)> afterRefresh = {};
  // The INI file that keeps the window's position and size.
  std::string positionIni = "TarvinUtil.INI";
};

void RunBrowse(BrowseDesc desc);

// Called by a button's action: the browse running on this thread closes once the action returns,
// answering its caller `response` (1 completed, 2 cancelled), with the highlighted record, read
// again before the action, left in the buffer.
void EndBrowse(std::int32_t response);

// Called by a button's action after a form it ran wrote a record: the browse running on this
// thread rebuilds its list around that record and highlights it.
void ShowBrowseRecord();

}  // namespace shell
