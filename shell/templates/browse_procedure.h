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
// scaling, the window position in "TarvinUtil.INI" under the procedure name, and the status
// text: a blank and the procedure name after every event, "Main Menu" once it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/base/queue_view.h"
#include "runtime/data/table.h"
#include "runtime/ui/window_desc.h"
#include "shell/templates/browse_list.h"

namespace shell {

struct BrowseButton {
  std::string use;
  // Runs after the highlighted record was read again; the browse then refreshes and gives its
  // list the focus.
  std::function<void()> action;
};

struct BrowseDesc {
  std::string procedure;
  std::vector<rt::Table*> tables;  // opened in this order, and released in this order
  std::function<void()> bind;      // binds the record groups and names filters use
  // The window, its list showing `rows`.
  std::function<rt::ui::WindowDesc(const rt::QueueView& rows)> window;
  BrowseListDesc list;  // its orders stand in the order of the sheet's tabs
  std::string sheet;    // "?CURRENTTAB"; empty: one order, no tabs
  std::string close;
  std::vector<BrowseButton> buttons;
  bool focusListOnTab = true;  // a tab chosen gives the list the focus
  // Runs after the window was registered and scaled, before its position is restored.
  std::function<void()> afterOpen;
};

void RunBrowse(BrowseDesc desc);

}  // namespace shell
