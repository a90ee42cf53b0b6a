// The dialogs a program thread waits for, shown by the Qt front.
//
// Each dialog is shown without holding up Qt's event loop; when the user closes it, its answer
// goes to the asking thread through the desktop. A message box answers the button pressed (0
// when it was closed otherwise), a popup the number of the item chosen (0 none), the font,
// colour and printer set-up dialogs whether they were confirmed and what was chosen.
#pragma once

#include <memory>
#include <string>

#include "runtime/ui/front.h"

class QMessageBox;

namespace rt::qt {

class Desktop;

void showDialog(Desktop& desktop, const ui::DialogRequest& request);

// A message box is at least as wide as the title the window manager shows on it: a short text
// must not cut the title short.
void keepTitleWhole(QMessageBox& box);

// The box that tells the user why the program halted, titled with the program's name.
std::unique_ptr<QMessageBox> haltBox(const std::string& text);

}  // namespace rt::qt
