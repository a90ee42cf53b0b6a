// A stop at a chosen write, as a kill or a power cut makes it: while a KillAtWrite lives, this
// process ends at once (SIGKILL) just before the n-th write SQLite makes to any file, journals and
// super-journals included; 0 ends it never and only counts the writes. Meant for a forked
// station of a test (child_process.h), whose parent then checks what the files hold. Its user
// links SQLite.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace fixture {

class KillAtWrite {
 public:
  explicit KillAtWrite(long n) {
    at() = n;
    count() = 0;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    systemPwrite() = reinterpret_cast<PwriteCall>(vfs->xGetSystemCall(vfs, "pwrite"));
    systemWrite() = reinterpret_cast<WriteCall>(vfs->xGetSystemCall(vfs, "write"));
    vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(countedPwrite));
    vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(countedWrite));
  }
  ~KillAtWrite() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    vfs->xSetSystemCall(vfs, "pwrite", nullptr);  // back to the system's
    vfs->xSetSystemCall(vfs, "write", nullptr);
  }
  KillAtWrite(const KillAtWrite&) = delete;
  KillAtWrite& operator=(const KillAtWrite&) = delete;

  // The writes counted so far.
  static long writes() { return count(); }

 private:
  using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
  using WriteCall = ssize_t (*)(int, const void*, size_t);
  static long& at() {
    static long n = 0;
    return n;
  }
  static long& count() {
    static long n = 0;
    return n;
  }
  static PwriteCall& systemPwrite() {
    static PwriteCall call = nullptr;
    return call;
  }
  static WriteCall& systemWrite() {
    static WriteCall call = nullptr;
    return call;
  }
  static void counted() {
    if (++count() == at()) ::kill(::getpid(), SIGKILL);
  }
  static ssize_t countedPwrite(int fd, const void* data, size_t size, off_t offset) {
    counted();
    return systemPwrite()(fd, data, size, offset);
  }
  static ssize_t countedWrite(int fd, const void* data, size_t size) {
    counted();
    return systemWrite()(fd, data, size);
  }
};

}  // namespace fixture
