/*
 * Picks the family of view that draws a control from its type, and passes what a view reports to
 * its window.
 */
#include "runtime/qt/control_view.h"

#include "runtime/qt/controls.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {

// Fills in the control's own number only; the input's window field keeps its default here.
ui::Input ControlView::input(ui::InputKind kind, int number) const {
  return ui::Input{.kind = kind, .control = number_, .number = number};
}

void ControlView::send(ui::Input input) const { window_.send(std::move(input)); }

void ControlView::press() const { window_.sendPress(number_); }

std::unique_ptr<ControlView> makeControl(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  switch (state.type) {
    case ui::ControlType::Button:
    case ui::ControlType::Check:
    case ui::ControlType::Radio: return makeButton(window, state, parent);
    case ui::ControlType::Entry:
    case ui::ControlType::Text:
    case ui::ControlType::Spin:
    case ui::ControlType::Combo: return makeEdit(window, state, parent);
    case ui::ControlType::List:
      // A list with a drop above 0 is built among the edits as a drop list; otherwise it shows a
      // page of rows.
      return state.drop > 0 ? makeEdit(window, state, parent) : makeList(window, state, parent);
    case ui::ControlType::Sheet:
    case ui::ControlType::Tab: return makeSheet(window, state, parent);
    default: return makeStatic(window, state, parent);
  }
}

}  // namespace rt::qt
