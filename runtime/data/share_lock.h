// Access modes held between openers of a table file, in this process and in others.
//
// A mode byte is the share part (high nibble: 0x00 and 0x40 deny none, 0x10 deny all, 0x20 deny
// write, 0x30 deny read) plus the access part (low nibble: 0 read, 1 write, 2 read and write):
// 22h is read/write denying others write, 42h read/write denying nothing. An opener is refused
// when its access is denied by a current opener or its denial hits a current opener's access.
//
// Each holder keeps open-file-description locks on the table file itself, one byte for each of
// read, write, deny read and deny write, above the bytes SQLite locks: no other file carries
// them, so no one can take a mode away by removing or replacing a file beside the table. The
// system lets go of them when the holder releases or its process ends, however it ends.
//
// Closing any descriptor of a file drops every POSIX lock its process holds on that file,
// SQLite's own included. So a released holder's descriptor stays open until no holder of this
// process has the file any more (its tables then have closed their connections); open a table's
// connection only while holding its mode, and close it before releasing.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "runtime/sys/file_identity.h"

namespace rt {

inline constexpr int accessReadWriteDenyWrite = 0x22;
inline constexpr int accessReadWriteDenyNone = 0x42;
inline constexpr int accessExclusive = 0x12;

// How long a write waits for another station's lock before it fails with 32.
inline constexpr int lockWaitMs = 2000;

class ShareLock {
 public:
  ShareLock() = default;
  ~ShareLock() { release(); }
  ShareLock(ShareLock&& other) noexcept
      : fd_(other.fd_), mode_(other.mode_), device_(other.device_), inode_(other.inode_), waiting_(other.waiting_) {
    other.fd_ = -1;
  }
  ShareLock& operator=(ShareLock&& other) noexcept;
  ShareLock(const ShareLock&) = delete;
  ShareLock& operator=(const ShareLock&) = delete;

  // Takes the mode on the existing `file`. Returns 0, 32 when another holder's mode conflicts,
  // 2 when the file is missing, or 5 when it cannot be opened.
  int acquire(const std::filesystem::path& file, int mode);
  // The same, trying again for up to lockWaitMs while another holder's mode conflicts.
  int acquireWaiting(const std::filesystem::path& file, int mode);
  // Takes the held mode up to `mode` (22h to 12h) on the same file, without letting go of it,
  // trying again for up to lockWaitMs while another holder's mode conflicts: 0, or 32 with the
  // mode held as before. A second holder of this process would conflict with this one.
  int raiseWaiting(int mode);
  void release();
  bool held() const { return fd_ >= 0; }
  // True while the mode held lets its holder write (access 1 or 2).
  bool writes() const;
  // True while the file at `file` is the one the mode was taken on (not removed or replaced).
  bool guards(const std::filesystem::path& file) const;
  // True when the file of this identity is the one the mode was taken on.
  bool guards(dev_t device, ino_t inode) const { return fd_ >= 0 && device == device_ && inode == inode_; }
  // True when both hold a mode on one file, whatever names it was reached by (a link, other case).
  bool sameFileAs(const ShareLock& other) const { return other.guards(device_, inode_); }
  // The file the mode was taken on.
  FileIdentity identity() const { return {device_, inode_}; }

  // Writers take turns: one that had to wait for another writer says so until it got its turn,
  // and a writer about to begin lets such a waiting writer of another opener go first.
  void markWaiting(bool waiting);
  bool othersWaiting() const;

 private:
  int fd_ = -1;
  int mode_ = 0;
  dev_t device_ = 0;  // the file the mode was taken on, as fd_ holds it open
  ino_t inode_ = 0;
  bool waiting_ = false;
};

}  // namespace rt
