// How often the files of one folder are replaced whole, as the system reports it (inotify): a write
// that replaces a file renames a new file of the folder over it, once per replace. The system queues
// each rename as it happens, so every rename of a write that has returned is counted. Both ends of
// each rename are watched: the system merges an event with the one before it when they are alike,
// and a rename onto a name is never alike the rename away from the new file's name that precedes it.
#pragma once

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fixture {

class FileReplacements {
 public:
  explicit FileReplacements(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0)
      throw std::system_error(errno, std::generic_category(), "watching " + folder.string());
  }
  ~FileReplacements() { ::close(fd_); }
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // The renames onto the file `name` of the folder since the watch began.
  int of(const std::string& name) {
    collect();
    auto found = renames_.find(name);
    return found == renames_.end() ? 0 : found->second;
  }
  // The renames onto the file `name` that `write` made.
  int during(const std::string& name, const std::function<void()>& write) {
    int before = of(name);
    write();
    return of(name) - before;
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
        if ((event->mask & IN_MOVED_TO) && event->len > 0) ++renames_[event->name];
        at += sizeof(inotify_event) + event->len;
      }
    }
  }

  int fd_;
  std::map<std::string, int> renames_;
};

}  // namespace fixture
