// Rescaling a window to the installation's base font size B (KEL:BaseFontSize, 4 to 72 points),
// run by every window procedure right after its window opens. For a window designed at S points
// (S not 0, not B) the ratio is R = B / S: the window's size, every control's place and size and
// every list column's width grow by R; a control at S points or without a font size gets B, any
// other control font size and any menu item's font size F grow by R (round(F x B / S)). Numbers
// round to the nearest whole unit, halves away from zero. A base size outside 4 to 72, blank or
// not a number leaves the window as it is.
#pragma once

namespace shell {

// Rescales the calling thread's current window.
void ScaleWindowFont();

}  // namespace shell
