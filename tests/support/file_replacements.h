// How often the files of one folder are replaced whole, as the system reports it (inotify): a write
// that replaces a file renames a new file of the folder over it, once per replace. The system queues
// each rename as it happens, so every rename of a write that has returned is counted. Both ends of
// each rename are watched: the system merges an event with the one before it when they are alike,
// and a rename onto a name is never alike the rename away from the new file's name that precedes it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tests/support/folder_events.h"

namespace fixture {

class FileReplacements {
 public:
  explicit FileReplacements(const std::filesystem::path& folder) : events_(folder, IN_MOVED_FROM | IN_MOVED_TO) {}

  // The renames onto the file `name` of the folder since the watch began.
  int of(const std::string& name) {
    events_.read([&](std::uint32_t mask, const char* renamed) {
      if (mask & IN_MOVED_TO) ++renames_[renamed];
    });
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
  FolderEvents events_;
  std::map<std::string, int> renames_;
};

}  // namespace fixture
