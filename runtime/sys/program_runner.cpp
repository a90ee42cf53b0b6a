/*
 * Turns a Windows command line into a Linux command, starts it and reports how it ended. launch
 * does the common part: linuxCommand finds the command, and start runs it unless the recorder in
 * force forbids that. startProgram leaves the waiting to a detached thread that shares an End with
 * the caller's StartedProgram, while runProgram can wait itself and keep the code in runCode.
 * recorderMutex guards the recorder and its calls.
 */
#include "runtime/sys/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/sys/command_line.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/windows_path.h"

extern char** environ;

namespace rt {

namespace {

std::mutex recorderMutex;
ProgramCallRecorder* recorder = nullptr;
std::atomic<int> runCode{0};

// How the recorder in force, if any, has programs run.
struct RunMode {
  bool startPrograms = true;
  int simulatedExitCode = 0;
};

}  // namespace

// The recorder in force, if any: how it has programs run, and the calls it keeps.
struct ProgramRecording {
  // Gives a copy, so the mutex is not held while a program starts or runs.
  static RunMode mode() {
    std::lock_guard lock(recorderMutex);
    if (!recorder) return {};
    return {recorder->startPrograms_, recorder->exitCode_};
  }
  static void add(const ProgramCall& call) {
    std::lock_guard lock(recorderMutex);
    if (recorder) recorder->calls_.push_back(call);
  }
};

namespace {

// The Linux command for a Windows command line; empty when there is no program to start.
std::vector<std::string> linuxCommand(std::string_view commandLine) {
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (words.empty()) return {};
  std::vector<std::string> command;
  // The map goes before the file system, so a mapped name needs no such file. The mapped command's
  // own words come first: "Tarvin.exe a.txt" mapped to "tarvin --suite" gives tarvin, --suite,
  // a.txt, with a.txt as its Linux path if it exists.
  if (auto mapped = installation().programs.commandFor(words[0])) {
    command = std::move(*mapped);
  } else {
    ResolvedPath program = resolveExisting(words[0]);
    if (!program || ::access(program.path.c_str(), X_OK) != 0) return {};
    command.push_back(program.path.string());
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    ResolvedPath file = resolveExisting(words[i]);
    // A word that names nothing existing, such as an option or a file yet to be made, goes on
    // unchanged.
    command.push_back(file ? file.path.string() : words[i]);
  }
  return command;
}

// This process's environment, naming the installation folder for the programs it starts.
std::vector<std::string> childEnvironment() {
  std::string prefix = std::string(kInstallationVariable) + "=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited value is left out so that the child finds one entry, not two. The "=" in the
    // prefix spares variables whose names merely begin the same way.
    if (!std::string_view(*entry).starts_with(prefix)) environment.emplace_back(*entry);
  }
  environment.push_back(prefix + installation().folder.string());
  return environment;
}

// Starts the command: the process id, or -1 with the system's reason in `failure`.
pid_t start(const std::vector<std::string>& command, std::string& failure) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = childEnvironment();
  std::vector<char*> envp;
  // The pointers lead into `environment`, which must be complete by now and live until the spawn
  // returns.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, and looks up a name without a slash on the
  // search path.
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
  if (error == 0) return pid;
  failure = command[0] + ": " + std::strerror(error);
  return -1;
}

// Waits for the process to end: its exit code, or -1 when a signal ended it.
int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // Exit codes run from 0 to 255, so -1 cannot be mistaken for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program resolved and, unless the recorder starts nothing, started.
struct Launch {
  ProgramCall call;
  pid_t pid = 0;        // the process; 0 when none was started
  std::string failure;  // why it could not be started
};

Launch launch(std::string_view commandLine, bool wait, const RunMode& mode) {
  Launch launch;
  launch.call = {std::string(commandLine), wait, linuxCommand(commandLine), sysOk, 0};
  if (launch.call.command.empty()) {
    launch.failure = "not in [Programs] of " + std::string(kInstallationIniName) + ", nor a program file";
  } else if (mode.startPrograms) {
    launch.pid = start(launch.call.command, launch.failure);
  } else {
    launch.call.exitCode = mode.simulatedExitCode;
  }
  // Both kinds of failure end in the same error number; only the text tells them apart. The pid is
  // then 0 or -1, which is why callers test for > 0.
  if (!launch.failure.empty()) {
    launch.call.error = sysFileNotFound;
    launch.call.exitCode = -1;
  }
  return launch;
}

}  // namespace

// Shared by all copies of a StartedProgram and the collecting thread, so it lives until the last
// of them is gone.
struct StartedProgram::End {
  std::mutex mutex;
  std::optional<int> exitCode;

  void set(int code) {
    std::lock_guard lock(mutex);
    exitCode = code;
  }
};

std::optional<int> StartedProgram::exitCode() const {
  std::lock_guard lock(end_->mutex);
  return end_->exitCode;
}

std::string StartedProgram::failure() const {
  // Tested first: a failed start also leaves the code -1, which would otherwise read as ended by a
  // signal.
  if (error_ != sysOk) return startFailure_;
  std::optional<int> code = exitCode();
  if (!code || *code == 0) return "";
  if (*code < 0) return program_ + " was ended by a signal";
  return program_ + " ended with exit code " + std::to_string(*code);
}

StartedProgram startProgram(std::string_view commandLine, std::function<void(const std::string& failure)> whenEnded) {
  Launch launched = launch(commandLine, false, ProgramRecording::mode());
  // Recorded before the end is known, so a program really started keeps exit code 0 in the record.
  ProgramRecording::add(launched.call);
  StartedProgram program;
  program.error_ = launched.call.error;
  program.program_ = launched.call.command.empty() ? std::string() : launched.call.command[0];
  program.startFailure_ = launched.failure;
  program.end_ = std::make_shared<StartedProgram::End>();
  if (launched.pid > 0) {
    std::thread([pid = launched.pid, program, whenEnded = std::move(whenEnded)] {
      // The code is stored before whenEnded is called, so the callback can already read it. The
      // callback runs on this thread and must not throw.
      program.end_->set(waitFor(pid));
      if (whenEnded) whenEnded(program.failure());
    }).detach();
  } else {
    program.end_->set(launched.call.exitCode);
    // Reached without an error only when the recorder kept the program from starting.
    if (whenEnded && program.error_ == sysOk) whenEnded(program.failure());
  }
  return program;
}

int runProgram(std::string_view commandLine, bool wait) {
  if (!wait) return startProgram(commandLine).error();
  Launch launched = launch(commandLine, true, ProgramRecording::mode());
  // The call is recorded after the wait, so it carries the real exit code. A program that ends
  // with code 3 still returns sysOk here; the 3 is in lastRunCode.
  if (launched.pid > 0) launched.call.exitCode = waitFor(launched.pid);
  runCode = launched.call.exitCode;
  ProgramRecording::add(launched.call);
  return launched.call.error;
}

int lastRunCode() { return runCode; }

ProgramCallRecorder::ProgramCallRecorder(bool startPrograms, int exitCode)
    : startPrograms_(startPrograms), exitCode_(exitCode) {
  std::lock_guard lock(recorderMutex);
  // Recorders nest, so they must be destroyed in reverse order of creation; otherwise `recorder`
  // would point to one already gone.
  previous_ = recorder;
  recorder = this;
}

ProgramCallRecorder::~ProgramCallRecorder() {
  std::lock_guard lock(recorderMutex);
  recorder = previous_;
}

std::vector<ProgramCall> ProgramCallRecorder::calls() const {
  std::lock_guard lock(recorderMutex);
  return calls_;
}

}  // namespace rt
