// A window's status bar zones.
//
// Each zone is as wide as the model says (dialog units; -1 takes the rest) and shows its text.
// The first zone gives way to a menu item's tip while the pointer is on the item.
#pragma once

#include <QStatusBar>
#include <vector>

#include "runtime/qt/dialog_units.h"
#include "runtime/ui/front.h"

namespace rt::qt {

void showStatus(QStatusBar& bar, const std::vector<ui::StatusZone>& zones, const DialogUnits& units);

}  // namespace rt::qt
