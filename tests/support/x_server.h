// An X server of the process's own: Xvfb on a display number it finds free, with the openbox
// window manager, both ended with the object (or, should the process die, by the kernel).
// DISPLAY names the server once it stands. Xvfb, openbox: tools/install-deps installs them.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixture {

class XServer {
 public:
  XServer() {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    // Xvfb writes the display number it took to the pipe once it takes clients.
    server_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, ready[1]);
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    // openbox runs its start-up command once it manages the screen.
    std::filesystem::path started =
        std::filesystem::temp_directory_path() / ("tarvin-openbox-" + std::to_string(getpid()));
    std::filesystem::remove(started);
    manager_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + started.string()});
    for (int waited = 0; !std::filesystem::exists(started); waited += 20) {
      if (waited > 20000) throw std::runtime_error("openbox did not start on " + display_);
      usleep(20000);
    }
    std::filesystem::remove(started);
  }
  ~XServer() {
    stop(manager_);
    stop(server_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }

  // Starts a command that ends with this process; `keep_fd` stays open in it.
  static pid_t spawn(const std::vector<std::string>& command, int keep_fd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keep_fd) close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "cannot run %s (tools/install-deps installs it)\n", argv[0]);
    _exit(127);
  }
  static void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }

 private:
  pid_t server_ = -1;
  pid_t manager_ = -1;
  std::string display_;
};

}  // namespace fixture
