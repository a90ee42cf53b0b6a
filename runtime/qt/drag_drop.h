// Dragging from one control to another, also between windows of different threads.
//
// A control with drag ids starts a drag when the user moves the pointer with the left button
// held on it; a control with drop ids takes a drag started by this front and reports where it
// was dropped (Drop input from the source control, with the target and the point in the target
// window). Whether the ids match is the run-time's to decide.
#pragma once

#include <QWidget>

#include "runtime/ui/front.h"

namespace rt::qt {

class WindowView;

// Makes `widget` (the control's) a drag source and drop target as `state` says.
void showDragDrop(WindowView& window, const ui::ControlState& state, QWidget& widget);

// The data a drag of this front carries.
inline constexpr const char* drag_format = "application/x-tarvin-drag";

}  // namespace rt::qt
