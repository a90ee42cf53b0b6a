// A demo of the Qt front: a frame with its menus and status bar, a browse on a thread of its own
// with a page of rows, tabs and buttons, and a form above it.
#pragma once

namespace tools {

void demoWindows();

}  // namespace tools
