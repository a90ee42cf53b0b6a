// Which file a path leads to, as the system knows it: a remove and create, or a rename over the
// path, changes it. A path that leads to no file has the empty identity.
#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace rt {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity identityOf(const std::filesystem::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino};
}

// The file open as `fd`.
inline FileIdentity identityOf(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return {};
  return {status.st_dev, status.st_ino};
}

// True while `path` names the file open as `fd`.
inline bool namesFile(const std::filesystem::path& path, int fd) {
  FileIdentity open = identityOf(fd);
  return open != FileIdentity{} && open == identityOf(path);
}

}  // namespace rt
