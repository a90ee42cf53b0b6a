// Carries work to a program thread from any thread, as a thread of the run-time that waits for
// another process needs when that process ends: the work runs on the program thread, holding the
// run-time lock, as one of its windows takes its next event.
//
//   ui::Courier courier;                                   // on a program thread
//   ...                                                    // later, on any thread:
//   courier.deliver([=] { ui::message(text, "Warning"); });
//
// The work waits in the queue of the thread's top window and runs when that window next waits for
// events (`Window::accept`), before the events queued after it, unseen by the window's procedure:
// a busy thread is not held up, and nothing waits for the thread. When the thread has ended, or
// has no window open, the work goes to the program's first thread (the frame's, in a program
// with one); a window that closes with the work still queued hands it on the same way. Work for
// a run that has ended is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/ui/session.h"

namespace rt::ui {

class Courier {
 public:
  // For the calling program thread; std::logic_error on any other thread.
  Courier();

  // False when the work could not be queued: the run has ended, or neither thread has a window.
  bool deliver(std::function<void()> work) const;

 private:
  std::shared_ptr<Session::Link> link_;
  int thread_ = 0;
  std::uint64_t start_ = 0;
};

}  // namespace rt::ui
