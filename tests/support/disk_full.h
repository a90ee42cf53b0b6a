// A full disk for the writes to table files of one name: while a DiskFull lives, every write SQLite
// makes to a file of that name fails as on a full disk (ENOSPC), in this process. Writes to other
// files, their journals among them, go on as ever; a table's writes reach its file only when its
// transaction commits, so this is a disk that fills at that file's commit. Its user links SQLite.
#pragma once

#include <errno.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fixture {

class DiskFull {
 public:
  explicit DiskFull(std::string fileName) {
    refusedName() = std::move(fileName);
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    systemPwrite() = reinterpret_cast<PwriteCall>(vfs->xGetSystemCall(vfs, "pwrite"));
    systemWrite() = reinterpret_cast<WriteCall>(vfs->xGetSystemCall(vfs, "write"));
    vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(refusedPwrite));
    vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(refusedWrite));
  }
  ~DiskFull() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    vfs->xSetSystemCall(vfs, "pwrite", nullptr);  // back to the system's
    vfs->xSetSystemCall(vfs, "write", nullptr);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
  using WriteCall = ssize_t (*)(int, const void*, size_t);
  static std::string& refusedName() {
    static std::string name;
    return name;
  }
  static PwriteCall& systemPwrite() {
    static PwriteCall call = nullptr;
    return call;
  }
  static WriteCall& systemWrite() {
    static WriteCall call = nullptr;
    return call;
  }
  static bool refused(int fd) {
    std::error_code error;
    auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return !error && file.filename() == refusedName();
  }
  static ssize_t refusedPwrite(int fd, const void* data, size_t size, off_t offset) {
    if (refused(fd)) {
      errno = ENOSPC;
      return -1;
    }
    return systemPwrite()(fd, data, size, offset);
  }
  static ssize_t refusedWrite(int fd, const void* data, size_t size) {
    if (refused(fd)) {
      errno = ENOSPC;
      return -1;
    }
    return systemWrite()(fd, data, size);
  }
};

}  // namespace fixture
