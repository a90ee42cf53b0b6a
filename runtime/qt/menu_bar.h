// A window's menus in its menu bar.
//
// Items show their text (with its access letter), accelerator, tip (as tool tip and in the
// status bar), check mark and greyed state as the model says. Choosing an item, by mouse or by
// its accelerator, calls `pressed` with the item's number; the item's check mark does not change
// until the model changes it.
#pragma once

#include <QMenuBar>
#include <functional>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::qt {

void showMenus(QMenuBar& bar, const std::vector<ui::MenuItem>& menus, const std::function<void(int)>& pressed);

}  // namespace rt::qt
