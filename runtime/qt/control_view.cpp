#include "runtime/qt/control_view.h"

#include "runtime/qt/controls.h"
#include "runtime/qt/window_view.h"

namespace rt::qt {

ui::Input ControlView::input(ui::InputKind kind, int number) const {
  return ui::Input{.kind = kind, .control = number_, .number = number};
}

void ControlView::send(ui::Input input) const { window_.send(std::move(input)); }

std::unique_ptr<ControlView> make_control(WindowView& window, const ui::ControlState& state, QWidget* parent) {
  switch (state.type) {
    case ui::ControlType::Button:
    case ui::ControlType::Check:
    case ui::ControlType::Radio:
      return make_button(window, state, parent);
    case ui::ControlType::Entry:
    case ui::ControlType::Text:
    case ui::ControlType::Spin:
    case ui::ControlType::Combo:
      return make_edit(window, state, parent);
    case ui::ControlType::List:
      return state.drop > 0 ? make_edit(window, state, parent) : make_list(window, state, parent);
    case ui::ControlType::Sheet:
    case ui::ControlType::Tab:
      return make_sheet(window, state, parent);
    default:
      return make_static(window, state, parent);
  }
}

}  // namespace rt::qt
