// Another station: a forked process that runs `body` while the test acts. `body` calls `ready()`
// once it holds what the test needs (a table open, a transaction begun) and is held there until
// the test calls release(); its exit code is what body returns. wait() releases it first, so a
// child that is still held never keeps the test waiting; the destructor waits.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace fixture {

class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(const std::function<void()>& ready)>& body) {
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
  ~ChildProcess() { wait(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Blocks until the child called ready().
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
  // Ends the child at once, as a crash would (SIGKILL), and waits for it.
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    wait();
  }
  pid_t pid() const { return pid_; }
  // Releases the child and answers its exit code (-1 when it did not exit normally).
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

}  // namespace fixture
