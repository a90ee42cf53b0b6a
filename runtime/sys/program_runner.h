#pragma once
// Running other programs by Windows command lines, as the system writes them
// ("notepad.exe GLLog_20261212_101500.txt", "KEFTP.EXE UnZip(...)", "Tarvin.exe").
//
// The first word names the program: its Linux command comes from the installation's program map
// (program_map.h); a name not in the map is taken as a Windows path (windows_path.h) to an
// executable file. The other words (command_line.h) follow as arguments; a word that names an
// existing file or folder is handed over as its Linux path, so the program finds it whatever the
// case of its name. The program starts in the current directory with this process's environment,
// plus TARVIN_INSTALLATION naming the installation folder (installation.h).
//
// Nothing here reports a failure to the user: a program that cannot be started, or one that ends
// with an error, is told by its caller where the caller tells its own failures; StartedProgram
// says why in words.
//
// A ProgramCallRecorder lets tests read every call and, by default, keeps programs from starting.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/sys_error.h"

namespace rt {

struct ProgramCall {
  std::string commandLine;  // as the system wrote it
  bool wait = false;
  std::vector<std::string> command;  // the Linux command and its arguments; empty when none was found
  int error = sysOk;                 // sysOk, or sysFileNotFound when the program could not be started
  int exitCode = 0;                  // the program's exit code, when it was waited for
};

// A program started without waiting for it (startProgram): whether it started, and once it has
// ended, how. A thread of the run-time collects the program when it ends, whether or not anyone
// still holds this.
class StartedProgram {
 public:
  // sysOk, or sysFileNotFound when there was no program to start or it could not be started.
  int error() const { return error_; }
  // The exit code once the program has ended (-1 when a signal ended it); nothing while it runs.
  std::optional<int> exitCode() const;
  // Why the program failed, in words for a message or a log line: no command for it ("not in
  // [Programs] of TarvinSystem.INI, nor a program file"), the reason the system gave for not
  // starting it ("xdg-open: No such file or directory"), or how it ended ("xdg-open ended with
  // exit code 3"). Empty while it runs and when it ended with exit code 0.
  std::string failure() const;

 private:
  struct End;  // what the thread that collects the program leaves
  friend StartedProgram startProgram(std::string_view commandLine,
                                     std::function<void(const std::string& failure)> whenEnded);
  StartedProgram() = default;
  int error_ = 0;
  std::string program_;       // the Linux command's first word
  std::string startFailure_;  // why it could not be started
  std::shared_ptr<End> end_;
};

// Starts the program and goes on at once. `whenEnded`, when given, hears how a program that
// started ended, with its `failure()` (empty for exit code 0): once it has ended, however long
// after, on the run-time's thread that collected it (a program the recorder keeps from starting:
// at once, on the calling thread). It is not called for a program that could not be started.
StartedProgram startProgram(std::string_view commandLine,
                            std::function<void(const std::string& failure)> whenEnded = {});

// Starts the program. With wait, returns when it has ended and keeps its exit code for
// lastRunCode; without, returns as soon as it runs. sysOk, or sysFileNotFound when there is no
// program to start or it cannot be started.
int runProgram(std::string_view commandLine, bool wait);

// The exit code of the last program waited for: -1 when it could not be started or was ended by
// a signal; 0 before any program was waited for.
int lastRunCode();

class ProgramCallRecorder {
 public:
  // With startPrograms false no process starts: every call is resolved and recorded, and every
  // program that would have started ends at once with `exitCode`.
  explicit ProgramCallRecorder(bool startPrograms = false, int exitCode = 0);
  ~ProgramCallRecorder();
  ProgramCallRecorder(const ProgramCallRecorder&) = delete;
  ProgramCallRecorder& operator=(const ProgramCallRecorder&) = delete;

  std::vector<ProgramCall> calls() const;

 private:
  friend struct ProgramRecording;
  bool startPrograms_;
  int exitCode_;
  std::vector<ProgramCall> calls_;
  ProgramCallRecorder* previous_;
};

}  // namespace rt
