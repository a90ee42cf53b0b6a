// The descriptors this process holds open on files of a given name, as the system lists them.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace fixture {

// The descriptors of this process on files of the given name, removed ones included.
inline int descriptorsOn(const std::string& name) {
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.find("/" + name) != std::string::npos) ++found;
  }
  return found;
}

}  // namespace fixture
