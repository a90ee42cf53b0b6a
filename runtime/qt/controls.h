// The control views of each family, made by makeControl (see control_view.h).
#pragma once

#include <memory>

#include "runtime/qt/control_view.h"

namespace rt::qt {

// Buttons, check boxes and radios.
std::unique_ptr<ControlView> makeButton(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Entries, multi-line texts, spins, combos and drop lists.
std::unique_ptr<ControlView> makeEdit(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Prompts, strings, images, lines, boxes, panels, regions, groups, options and progress bars.
std::unique_ptr<ControlView> makeStatic(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Sheets and their tabs.
std::unique_ptr<ControlView> makeSheet(WindowView& window, const ui::ControlState& state, QWidget* parent);
// Lists that show a page of rows.
std::unique_ptr<ControlView> makeList(WindowView& window, const ui::ControlState& state, QWidget* parent);

}  // namespace rt::qt
