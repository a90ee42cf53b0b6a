#include "runtime/ui/thread.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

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

void sleep(std::chrono::milliseconds time) {
  ProgramThread& thread = Session::this_thread();
  if (!thread.windows.empty()) thread.windows.back()->display();  // seen as it is while it sleeps
  Session::current().sleep(time);
}

}  // namespace rt::ui
