// `AvailableFields`: the report editor's list of the sections and fields of the open report's
// source type, a tree on a thread of its own and the drag source of new fields ("NewField", drop
// data "AF:" and the field's SysID). The page window starts it once and sends it messages
// (thread_messages.h): show the fields of a source type, or empty the list. It shows only while
// its list has rows; Esc and Alt+F4 do not close it, the page window's close-window event does.
#pragma once

namespace editor {

void AvailableFields();

}  // namespace editor
