// The files made in one folder, as the system reports it (inotify): every file created there
// since the watch began, in order, however briefly it lived (a journal, a super-journal). The
// system queues each creation as it happens, so every file a call that has returned made is seen.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/folder_events.h"

namespace fixture {

class FilesMade {
 public:
  explicit FilesMade(const std::filesystem::path& folder) : events_(folder, IN_CREATE) {}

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
    events_.read([&](std::uint32_t mask, const char* name) {
      if (mask & IN_CREATE) made_.emplace_back(name);
    });
  }

  FolderEvents events_;
  std::vector<std::string> made_;
};

}  // namespace fixture
