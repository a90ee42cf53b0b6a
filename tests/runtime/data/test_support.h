// Helpers for the table tests: a scratch folder that is the current directory while a test
// runs, file contents, and a child process that holds a table while the test acts.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace fixture {

class ScratchFolder {
 public:
  ScratchFolder() : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rt_data_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A forked process that runs `body` (which reports readiness through `ready()`), then waits for
// release() before it ends; its exit code is what body returns.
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
  ~ChildProcess() {
    release();
    wait();
  }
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
  int wait() {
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
