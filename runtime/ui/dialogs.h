// Dialogs a program thread asks the front for, and waits for: its run-time lock is given up
// while the user answers, so other threads go on meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/events.h"
#include "runtime/ui/front.h"

namespace rt::ui {

// Shows the asking thread's top window as it is now, names it the owner of the request, asks the
// front and waits for the answer. The dialogs below and Window::popup ask through it.
DialogAnswer ask(DialogRequest request);

// A message box; "|" in `text` starts a new line. Answers the button pressed (Button::Ok ...).
// With no buttons given the box has OK; a default button that is not among them is the first.
int message(std::string_view text, std::string_view caption = "", std::string_view icon = Icon::None,
            int buttons = Button::Ok, int default_button = 0);
// The font dialog, starting from `font`; true (and `font` changed) when the user confirmed.
bool fontDialog(std::string_view title, Font& font);
// The colour dialog, starting from `colour`; true (and `colour` changed) when confirmed.
bool colourDialog(std::string_view title, int& colour);
// The printer set-up dialog; true when confirmed.
bool printerSetup();
// The help actions (contents, search, how to use help). No help file is installed with the
// programs, so each tells the user so in a message box.
void showHelp();
void beep(int sound = 0, int duration = 0);
void setWaitCursor(bool on);
// Ends the program: every thread leaves its procedures, the front is told the text.
[[noreturn]] void halt(std::string_view text);

}  // namespace rt::ui
