// Helpers for the shell's tests: a scratch installation folder that is the current directory while
// a test runs, the program-wide state put back as a fresh program has it, and a small installation
// on which the frame opens.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "conversion/central_table.h"
#include "ledger/location_table.h"
#include "shell/database_kind.h"
#include "shell/ultimate_debug.h"
#include "shell/window_registry.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/login_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"
#include "tools/fixture/installation_builder.h"

namespace shelltest {

inline std::filesystem::path makeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shell_test_XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Puts the program-wide records and globals back as a program has them before its start-up.
inline void resetProgramState(std::string_view centralDriver = "BTRIEVE") {
  KEL = zeroedRecord<KelvoRecord>();
  MEM = zeroedRecord<MemoryRecord>();
  KL_INIFileName = "";
  KLGFN_LOC_FileName = "";
  KLGFN_LI_FileName = "";
  KLGFN_ATR_FileName = "";
  shell::CentralDriverName = centralDriver;
  shell::G_THREAD.free();
  shell::UD.DEBUGOFF = 0;
  shell::UD.SAVETOFILE = 0;
  shell::UD.DEBUGNOCR = 0;
  shell::UD.DEBUGPREFIX = "";
  shell::UD.ASCIIFILENAME = "DebugLog.Txt";
}

// A scratch installation folder, the current directory and the user's configuration folder while
// the object lives.
class Installation {
 public:
  Installation() : old_(std::filesystem::current_path()), folder_(makeScratchFolder()), builder_(folder_) {
    std::filesystem::current_path(folder_);
    setenv("XDG_CONFIG_HOME", (folder_ / ".config").c_str(), 1);
    resetProgramState();
  }
  ~Installation() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  fixture::InstallationBuilder& build() { return builder_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path folder_;
  fixture::InstallationBuilder builder_;
};

inline LocationRecord company(std::string_view code, std::string_view name, std::string_view path) {
  LocationRecord record;
  record.CODE = code;
  record.NAME = name;
  record.PATH = path;
  return record;
}

// An installation the frame opens on: drive O is the installation folder; "TarvinUtil.INI" names
// O:\KELVO\_System\ and O:\ with the key suffix of `suffix`; the company list (file `listFile`)
// holds the given companies; the sign-on table is empty; Central.BTV lies in the installation.
inline void frameInstallation(fixture::InstallationBuilder& build, std::span<const LocationRecord> companies,
                              std::string_view suffix = "BTV", std::string_view listFile = "LOCATION.BTV",
                              std::string_view programMarker = "PBzip.BTV") {
  const std::string setup = "SETUP";
  build.drive('O', ".")
      .ini("TarvinUtil.INI", setup, "KEL:WorkingDir" + std::string(suffix), "O:\\KELVO\\_System\\")
      .ini("TarvinUtil.INI", setup, "KEL:ProgramDir" + std::string(suffix), "O:\\")
      .folder("KELVO\\_System")
      .folder("KELVO\\Live")
      .file("KELVO\\Live\\" + std::string(programMarker))
      .table(LocationDecl, "KELVO\\_System\\" + std::string(listFile), companies)
      .table(LoginDecl, "KELVO\\_System\\Login.BTV", std::span<const LoginRecord>{})
      .table(CentralDecl, "Central.BTV", std::span<const CentralRecord>{});
}

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace shelltest

#include <functional>

#include "runtime/ui/headless.h"
#include "runtime/ui/window.h"

namespace shelltest {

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

#include <sys/wait.h>
#include <unistd.h>

namespace shelltest {

// Another station: a forked process that runs `body`, which calls `ready()` once it holds what the
// test needs and is then held there until release(). Its exit code is what body returns.
class OtherStation {
 public:
  explicit OtherStation(const std::function<int(const std::function<void()>& ready)>& body) {
    if (pipe(toParent_) != 0 || pipe(toChild_) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      auto ready = [this] {
        char c = 'r';
        if (write(toParent_[1], &c, 1) != 1) _exit(98);
        if (read(toChild_[0], &c, 1) != 1) _exit(97);
      };
      _exit(body(ready));
    }
  }
  ~OtherStation() { wait(); }
  OtherStation(const OtherStation&) = delete;
  OtherStation& operator=(const OtherStation&) = delete;

  void waitReady() {
    char c;
    if (read(toParent_[0], &c, 1) != 1) std::abort();
  }
  void release() {
    if (released_) return;
    released_ = true;
    char c = 'g';
    if (write(toChild_[1], &c, 1) != 1) std::abort();
  }
  int wait() {
    release();
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return code_;
  }

 private:
  int toParent_[2];
  int toChild_[2];
  pid_t pid_ = -1;
  bool released_ = false;
  int code_ = -1;
};

}  // namespace shelltest
