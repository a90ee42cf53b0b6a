// The files made in one folder, as the system reports it (inotify): every file created there
// since the watch began, in order, however briefly it lived (a journal, a super-journal). The
// system queues each creation as it happens, so every file a call that has returned made is seen.
#pragma once

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fixture {

class FilesMade {
 public:
  explicit FilesMade(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE) < 0)
      throw std::system_error(errno, std::generic_category(), "watching " + folder.string());
  }
  ~FilesMade() { ::close(fd_); }
  FilesMade(const FilesMade&) = delete;
  FilesMade& operator=(const FilesMade&) = delete;

  // The names of the files `work` made in the folder, in the order it made them.
  std::vector<std::string> during(const std::function<void()>& work) {
    collect();
    made_.clear();
    work();
    collect();
    return made_;
  }

 private:
  void collect() {
    alignas(inotify_event) char buffer[65536];
    while (true) {
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) return;
      if (got < 0) throw std::system_error(errno, std::generic_category(), "reading the folder's events");
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_Q_OVERFLOW) throw std::runtime_error("the folder's events overflowed");
        if ((event->mask & IN_CREATE) && event->len > 0) made_.emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
  }

  int fd_;
  std::vector<std::string> made_;
};

}  // namespace fixture
