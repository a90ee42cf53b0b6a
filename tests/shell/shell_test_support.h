// Helpers for the shell's tests: a scratch installation with the program-wide state put back as a
// fresh program has it, and a program whose window runs an action on a button press.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"
#include "shell/database_kind.h"
#include "shell/suite_settings.h"
#include "shell/ultimate_debug.h"
#include "shell/window_registry.h"
#include "tests/support/child_process.h"
#include "tests/support/file_contents.h"
#include "tests/support/suite_installation.h"

namespace shelltest {

// Puts the program-wide records, globals, debug log and thread registry back as a program has
// them before its start-up, with the database kind of `centralDriver`.
inline void resetProgramState(std::string_view centralDriver = "BTRIEVE") {
  fixture::resetSuiteRecords();
  shell::CentralDriverName = centralDriver;
  shell::iniReportStyle = shell::ReportProgramsIniReport;
  shell::G_THREAD.free();
  shell::UD.DEBUGOFF = 0;
  shell::UD.SAVETOFILE = 0;
  shell::UD.DEBUGNOCR = 0;
  shell::UD.DEBUGPREFIX = "";
  shell::UD.ASCIIFILENAME = "DebugLog.Txt";
}

// A scratch installation (fixture::SuiteInstallation) with the shell's state reset as well.
class Installation : public fixture::SuiteInstallation {
 public:
  Installation() { resetProgramState(); }
};

// A program whose one window runs `action` each time its button "?Go" is pressed, so that a script
// can answer the message boxes the action shows.
inline std::function<void()> onPress(std::function<void()> action) {
  return [action = std::move(action)] {
    using namespace rt::ui;
    Window w(window("Test", {0, 0, 100, 40}).controls({button("?Go", "Go", {0, 0, 40, 14})}));
    w.open();
    while (w.accept()) {
      if (accepted() == w.number("?Go")) action();
    }
  };
}

}  // namespace shelltest
