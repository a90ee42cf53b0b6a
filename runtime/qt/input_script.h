// A script of input played into a program's windows as a user would give it, steps separated
// by ";":
//
//   key NAME            a key as Qt names it (Enter, Esc, F6, Tab, PgDown, Ctrl+S), to the open popup
//                       menu or the focused control
//   type "TEXT"         the text typed, a key a character, to the focused control
//   click ?USE          a click in the middle of control ?USE of the top window that has it, or
//                       the choice of menu item ?USE when no window has such a control;
//                       "click ?USE X Y" clicks at X, Y pixels from the control's top-left corner
//   rclick ?USE [X Y]   the same with the right button
//   wait "CAPTION"      until a window or dialog with that caption is open (10 seconds at most)
//
// The program settles after each step.
#pragma once

#include <QString>
#include <optional>

namespace rt::qt {

class QtRun;

// Plays `script`; answers an error text for a step that is malformed or finds nothing to act on.
std::optional<QString> playInput(QtRun& program, const QString& script);

}  // namespace rt::qt
