#include "runtime/ui/thread.h"

#include "runtime/ui/session.h"

namespace rt::ui {

int start(std::function<void()> procedure, std::size_t) {
  return Session::current().start_thread(std::move(procedure));
}

int thread() {
  ProgramThread* thread = Session::find_this_thread();
  return thread ? thread->number : 0;
}

bool has_window(int number) {
  ProgramThread* thread = Session::current().find_thread(number);
  return thread && !thread->windows.empty();
}

void sleep(std::chrono::milliseconds time) { Session::current().sleep(time); }

}  // namespace rt::ui
