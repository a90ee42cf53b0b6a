// An open file descriptor owned by one object: closed when the owner ends, or at once by
// closeNow() where the close's own result matters. -1 stands for no file (a failed open).
#pragma once

#include <unistd.h>

namespace rt {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Takes `fd` in place of the file held, which is closed.
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes the file now; false when the close failed (a write the system could not finish).
  bool closeNow() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace rt
