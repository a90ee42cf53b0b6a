// The control views of each family, made by makeControl (see control_view.h).
#pragma once

#include <QRect>
#include <memory>

#include "runtime/qt/control_view.h"
#include "runtime/qt/dialog_units.h"

namespace rt::qt {

// Buttons, check boxes and radios.
std::unique_ptr<ControlView> makeButton(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Entries, multi-line texts, spins, combos and drop lists.
std::unique_ptr<ControlView> makeEdit(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Prompts, strings, images, lines, boxes, panels, regions, groups, options and progress bars.
std::unique_ptr<ControlView> makeStatic(WindowView& window, const ui::ControlState& state, QWidget* parent);
// The widget a line control is drawn in: its place, a pixel across where its width or height is
// 0, with room round it for its pen, so that no direction or thickness of line is cut short.
QRect lineBounds(const DialogUnits& units, const ui::ControlState& state);
// Sheets and their tabs.
std::unique_ptr<ControlView> makeSheet(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Lists that show a page of rows.
std::unique_ptr<ControlView> makeList(WindowView& window, const ui::ControlState& state, QWidget* parent);

}  // namespace rt::qt
