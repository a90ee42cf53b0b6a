/*
 * Turns each call but connect, which sets the sink at once on the caller's thread, into a closure
 * with its own copies of the arguments and queues it for the desktop's thread.
 */
#include "runtime/qt/qt_front.h"

#include <QMetaObject>

#include "runtime/qt/clipboard.h"

namespace rt::qt {

QtFront::QtFront() : desktop_(std::make_unique<Desktop>()) {}

QtFront::~QtFront() = default;

template <class Call>
void QtFront::post(Call&& call) {
  // The call is queued even when made on the desktop's own thread, which keeps the order; Qt drops
  // calls still waiting when the desktop is destroyed, so their raw pointer is never used after
  // it.
  QMetaObject::invokeMethod(desktop_.get(), std::forward<Call>(call), Qt::QueuedConnection);
}

void QtFront::connect(ui::InputSink* sink) { desktop_->setSink(sink); }

void QtFront::windowOpened(const ui::WindowState& state) {
  post([d = desktop_.get(), state] { d->open(state); });
}

void QtFront::windowChanged(const ui::WindowChange& change) {
  post([d = desktop_.get(), change] { d->change(change); });
}

void QtFront::windowClosed(ui::WindowId window) {
  post([d = desktop_.get(), window] { d->close(window); });
}

void QtFront::dialog(const ui::DialogRequest& request) {
  post([d = desktop_.get(), request] { d->dialog(request); });
}

void QtFront::beep(int, int) {
  post([d = desktop_.get()] { d->beep(); });
}

void QtFront::clipboard(ui::ClipboardAction action) {
  post([action] { runClipboardAction(action); });
}

void QtFront::waitCursor(int thread, bool on) {
  post([d = desktop_.get(), thread, on] { d->waitCursor(thread, on); });
}

void QtFront::programEnded(const std::optional<std::string>& halt_text) {
  post([d = desktop_.get(), halt_text] { d->ended(halt_text); });
}

}  // namespace rt::qt
