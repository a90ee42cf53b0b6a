// The events the system reports for the files of one folder (inotify), as it queued them: each
// as it happened, so every event of a call that has returned is there to read.
#pragma once

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace fixture {

class FolderEvents {
 public:
  // Watches `folder` for the events of `mask` (IN_CREATE, IN_MOVED_TO, ...).
  FolderEvents(const std::filesystem::path& folder, std::uint32_t mask)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), mask) < 0)
      throw std::system_error(errno, std::generic_category(), "watching " + folder.string());
  }
  ~FolderEvents() { ::close(fd_); }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // Calls `seen` with the mask and file name of each event on a file of the folder queued since
  // the last read, in order.
  void read(const std::function<void(std::uint32_t mask, const char* name)>& seen) {
    alignas(inotify_event) char buffer[65536];
    while (true) {
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) return;
      if (got < 0) throw std::system_error(errno, std::generic_category(), "reading the folder's events");
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_Q_OVERFLOW) throw std::runtime_error("the folder's events overflowed");
        if (event->len > 0) seen(event->mask, event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
  }

 private:
  int fd_;
};

}  // namespace fixture
