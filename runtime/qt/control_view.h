// One control of a window drawn with Qt widgets.
//
// A control view shows the control's state as the run-time last sent it. What the user does on
// it goes back to the run-time as input; the view never changes what it shows by itself (a
// click on a check box sends a press and the box shows the new state when the run-time sends
// it), so the window always shows the model. Place, visibility, enabling, font, colour and tip
// are set by the window (see WindowView); a view shows the rest.
#pragma once

#include <QWidget>
#include <memory>

#include "runtime/ui/front.h"

namespace rt::qt {

class WindowView;

class ControlView {
 public:
  ControlView(WindowView& window, int number) : window_(window), number_(number) {}
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  int number() const { return number_; }
  // The widget placed in the window, which deletes it when the control goes; nullptr for a
  // tab, which its sheet draws.
  virtual QWidget* widget() const = 0;
  // Shows the control's state; called with the first state as well.
  virtual void show(const ui::ControlState& state) = 0;
  // Whether the control shows its own text colour (a list's cells carry their own).
  virtual bool takesColour() const { return true; }
  // Hands the text typed into the control to the run-time, as leaving the control does, unless
  // the run-time has it already; false when the control's picture refuses the text (the
  // run-time rejects it). A control the user types nothing into has nothing to hand over.
  virtual bool complete() { return true; }

 protected:
  // An input from this control, ready to send.
  ui::Input input(ui::InputKind kind, int number = 0) const;
  void send(ui::Input input) const;
  // Sends a press of the control as a click gives it, behind the text typed into the focused
  // control (WindowView::sendPress).
  void press() const;
  WindowView& window() const { return window_; }

 private:
  WindowView& window_;
  int number_;
};

// The view of a control of any type, its widget made a child of `parent`.
std::unique_ptr<ControlView> makeControl(WindowView& window, const ui::ControlState& state, QWidget* parent);

}  // namespace rt::qt
