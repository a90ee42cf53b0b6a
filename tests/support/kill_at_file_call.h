// A kill at a numbered file call of SQLite, for crash tests that fork a station (child_process.h):
// while a KillAtFileCall lives, SQLite's calls that change a file (write, pwrite, pwrite64,
// ftruncate, unlink: the journal's removal is a commit's last step) are counted in this process,
// and the process kills itself (SIGKILL) just before call number `at`; 0 counts without killing.
// Its user links SQLite.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>

namespace fixture {

class KillAtFileCall {
 public:
  explicit KillAtFileCall(long at) {
    killAt() = at;
    calls() = 0;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      systemCall(i) = vfs->xGetSystemCall(vfs, kNames[i]);
    }
    if (systemCall(0)) vfs->xSetSystemCall(vfs, kNames[0], reinterpret_cast<sqlite3_syscall_ptr>(countedWrite));
    if (systemCall(1)) vfs->xSetSystemCall(vfs, kNames[1], reinterpret_cast<sqlite3_syscall_ptr>(countedPwrite));
    if (systemCall(2)) vfs->xSetSystemCall(vfs, kNames[2], reinterpret_cast<sqlite3_syscall_ptr>(countedPwrite64));
    if (systemCall(3)) vfs->xSetSystemCall(vfs, kNames[3], reinterpret_cast<sqlite3_syscall_ptr>(countedTruncate));
    if (systemCall(4)) vfs->xSetSystemCall(vfs, kNames[4], reinterpret_cast<sqlite3_syscall_ptr>(countedUnlink));
  }
  ~KillAtFileCall() {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (systemCall(i)) vfs->xSetSystemCall(vfs, kNames[i], nullptr);  // back to the system's
    }
  }
  KillAtFileCall(const KillAtFileCall&) = delete;
  KillAtFileCall& operator=(const KillAtFileCall&) = delete;

  // The calls counted so far.
  static long counted() { return calls(); }

 private:
  static constexpr std::array<const char*, 5> kNames = {"write", "pwrite", "pwrite64", "ftruncate", "unlink"};
  static long& killAt() {
    static long at = 0;
    return at;
  }
  static long& calls() {
    static long n = 0;
    return n;
  }
  static sqlite3_syscall_ptr& systemCall(std::size_t i) {
    static std::array<sqlite3_syscall_ptr, kNames.size()> calls{};
    return calls[i];
  }
  static void count() {
    if (++calls() == killAt()) raise(SIGKILL);
  }
  template <class Call>
  static Call original(std::size_t i) {
    return reinterpret_cast<Call>(systemCall(i));
  }
  static ssize_t countedWrite(int fd, const void* data, size_t size) {
    count();
    return original<ssize_t (*)(int, const void*, size_t)>(0)(fd, data, size);
  }
  static ssize_t countedPwrite(int fd, const void* data, size_t size, off_t offset) {
    count();
    return original<ssize_t (*)(int, const void*, size_t, off_t)>(1)(fd, data, size, offset);
  }
  static ssize_t countedPwrite64(int fd, const void* data, size_t size, off64_t offset) {
    count();
    return original<ssize_t (*)(int, const void*, size_t, off64_t)>(2)(fd, data, size, offset);
  }
  static int countedTruncate(int fd, off_t size) {
    count();
    return original<int (*)(int, off_t)>(3)(fd, size);
  }
  static int countedUnlink(const char* path) {
    count();
    return original<int (*)(const char*)>(4)(path);
  }
};

}  // namespace fixture
