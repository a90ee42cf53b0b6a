// The Qt front: draws the run-time's windows as Qt widgets.
//
// Made on the thread that runs Qt's event loop (the process's main thread), after the
// QApplication. The run-time calls it on program threads; each call is copied and carried out
// by the desktop on the event loop's thread, in the order the calls came, so the program
// threads never touch a widget and never wait for the event loop.
#pragma once

#include <memory>

#include "runtime/qt/desktop.h"
#include "runtime/ui/front.h"

namespace rt::qt {

class QtFront final : public ui::Front {
 public:
  QtFront();
  ~QtFront() override;

  // The desktop, for the event loop's thread only.
  Desktop& desktop() { return *desktop_; }

  void connect(ui::InputSink* sink) override;
  void windowOpened(const ui::WindowState& state) override;
  void windowChanged(const ui::WindowChange& change) override;
  void windowClosed(ui::WindowId window) override;
  void dialog(const ui::DialogRequest& request) override;
  void beep(int sound, int duration) override;
  void clipboard(ui::ClipboardAction action) override;
  void waitCursor(int thread, bool on) override;
  void programEnded(const std::optional<std::string>& halt_text) override;

 private:
  template <class Call>
  void post(Call&& call);

  std::unique_ptr<Desktop> desktop_;
};

}  // namespace rt::qt
