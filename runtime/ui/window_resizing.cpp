// The window resizer at work on a window's controls.
#include "runtime/ui/window.h"

namespace rt::ui {

void Window::startResizer(int grower) {
  std::map<int, Rect> design;
  for (const auto& [number, c] : controls_) design[number] = c.state.at;
  resizer_.emplace(grower, props_.at.width, props_.at.height, std::move(design));
}

void Window::layOut(const Rect& client) {
  if (!resizer_) return;
  for (const auto& [number, at] : resizer_->places(client.width, client.height)) {
    Control* c = find(number);
    if (!c || c->state.at == at) continue;
    c->state.at = at;
    if (c->state.type == ControlType::List) refresh(*c);  // the rows it shows follow its height
  }
}

}  // namespace rt::ui
