// Running a program with the Qt front.
//
//   int main(int argc, char** argv) { return rt::qt::run(argc, argv, [] { Main(); }); }
//
// `run` makes the application and runs the program's entry procedure as its first logical
// thread, beside Qt's event loop on the process's main thread; it returns when every program
// thread has ended. When the environment names a file in TARVIN_SCREENSHOT, the program runs
// only until it first waits for the user: a picture of its windows is saved there (PNG) and
// the program is ended; when TARVIN_SCREENSHOT_INPUT holds a script of input (input_script.h),
// it is played first and the picture shows where it led.
//
// QtRun is one such run; tests make it on an application of their own. Made before the
// application, as `run` does, it starts the program at once, and `Desktop::watchInput` is called
// once the application exists.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "runtime/qt/desktop.h"
#include "runtime/qt/qt_front.h"
#include "runtime/ui/session.h"

namespace rt::qt {

class QtRun {
 public:
  // Starts `main` as the program's first thread.
  explicit QtRun(std::function<void()> main);
  // Ends a program that still runs and waits for its threads.
  ~QtRun();
  QtRun(const QtRun&) = delete;
  QtRun& operator=(const QtRun&) = delete;

  // Waits until every program thread waits for the user and the windows show what they left;
  // false when the program did not settle within `patience`.
  bool settle(std::chrono::milliseconds patience = std::chrono::seconds(10));
  bool ended() const { return session_.ended(); }
  std::optional<std::string> haltText() const { return session_.haltText(); }
  Desktop& desktop() { return front_.desktop(); }

 private:
  QtFront front_;
  ui::Session session_;
};

// Runs a program; answers 0, or 1 when it halted with a text (shown to the user first).
int run(int argc, char** argv, std::function<void()> main);

}  // namespace rt::qt
