/*
 * Free functions through which a program thread starts, identifies and pauses threads, each passed
 * on to the session or the thread's record.
 */
#include "runtime/ui/thread.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

int start(std::function<void()> procedure, std::size_t) { return Session::current().startThread(std::move(procedure)); }

int thread() {
  // findThisThread answers null where thisThread would throw, so the number can be asked on any
  // thread.
  ProgramThread* thread = Session::findThisThread();
  return thread ? thread->number : 0;
}

bool hasWindow(int number) {
  ProgramThread* thread = Session::current().findThread(number);
  return thread && !thread->windows.empty();
}

std::uint64_t threadStart(int number) { return Session::current().threadStart(number); }

void sleep(std::chrono::milliseconds time) {
  ProgramThread& thread = Session::thisThread();
  if (!thread.windows.empty()) thread.windows.back()->displayNow();  // seen as it is while it sleeps
  Session::current().sleep(time);
}

}  // namespace rt::ui
