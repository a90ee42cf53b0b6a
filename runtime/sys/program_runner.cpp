#include "runtime/sys/program_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

// The Linux command for a Windows command line; empty when there is no program to start.
std::vector<std::string> linuxCommand(std::string_view commandLine) {
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (words.empty()) return {};
  std::vector<std::string> command;
  if (auto mapped = installation().programs.commandFor(words[0])) {
    command = std::move(*mapped);
  } else {
    ResolvedPath program = resolveExisting(words[0]);
    if (!program || ::access(program.path.c_str(), X_OK) != 0) return {};
    command.push_back(program.path.string());
  }
  for (std::size_t i = 1; i < words.size(); ++i) {
    ResolvedPath file = resolveExisting(words[i]);
    command.push_back(file ? file.path.string() : words[i]);
  }
  return command;
}

// This process's environment, naming the installation folder for the programs it starts.
std::vector<std::string> childEnvironment() {
  std::string prefix = std::string(kInstallationVariable) + "=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with(prefix)) environment.emplace_back(*entry);
  }
  environment.push_back(prefix + installation().folder.string());
  return environment;
}

// Starts the command; the process id, or -1 when it cannot start.
pid_t start(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = childEnvironment();
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Waits for the process to end: its exit code, or -1 when a signal ended it.
int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProgramCall run(std::string_view commandLine, bool wait, bool startPrograms, int simulatedExitCode) {
  ProgramCall call{std::string(commandLine), wait, linuxCommand(commandLine), sysOk, 0};
  pid_t pid = call.command.empty() ? -1 : startPrograms ? start(call.command) : 0;
  if (pid < 0) {
    call.error = sysFileNotFound;
    call.exitCode = -1;
  } else if (!startPrograms) {
    call.exitCode = simulatedExitCode;
  } else if (wait) {
    call.exitCode = waitFor(pid);
  } else {
    std::thread([pid] { waitFor(pid); }).detach();  // collects the program when it ends
  }
  if (wait) runCode = call.exitCode;
  return call;
}

}  // namespace

int runProgram(std::string_view commandLine, bool wait) {
  bool startPrograms = true;
  int simulatedExitCode = 0;
  {
    std::lock_guard lock(recorderMutex);
    if (recorder) {
      startPrograms = recorder->startPrograms_;
      simulatedExitCode = recorder->exitCode_;
    }
  }
  ProgramCall call = run(commandLine, wait, startPrograms, simulatedExitCode);
  std::lock_guard lock(recorderMutex);
  if (recorder) recorder->calls_.push_back(call);
  return call.error;
}

int lastRunCode() { return runCode; }

ProgramCallRecorder::ProgramCallRecorder(bool startPrograms, int exitCode)
    : startPrograms_(startPrograms), exitCode_(exitCode) {
  std::lock_guard lock(recorderMutex);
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
