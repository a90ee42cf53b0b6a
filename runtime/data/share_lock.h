// Access modes held between openers of a table file, in this process and in others.
//
// A mode byte is the share part (high nibble: 0x00 and 0x40 deny none, 0x10 deny all, 0x20 deny
// write, 0x30 deny read) plus the access part (low nibble: 0 read, 1 write, 2 read and write):
// 22h is read/write denying others write, 42h read/write denying nothing. An opener is refused
// when its access is denied by a current opener or its denial hits a current opener's access.
//
// Each holder keeps open-file-description locks on a companion file "<file>.lck", one byte for
// each of read, write, deny read and deny write: the system lets go of them when the holder closes
// or its process ends, however it ends.
#pragma once

#include <filesystem>

namespace rt {

inline constexpr int accessReadWriteDenyWrite = 0x22;
inline constexpr int accessReadWriteDenyNone = 0x42;
inline constexpr int accessExclusive = 0x12;

class ShareLock {
 public:
  ShareLock() = default;
  ~ShareLock() { release(); }
  ShareLock(ShareLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ShareLock& operator=(ShareLock&& other) noexcept;
  ShareLock(const ShareLock&) = delete;
  ShareLock& operator=(const ShareLock&) = delete;

  // Takes the mode on `file`. Returns 0, 32 when another holder's mode conflicts, or 5 when the
  // companion file cannot be made.
  int acquire(const std::filesystem::path& file, int mode);
  void release();
  bool held() const { return fd_ >= 0; }

  static std::filesystem::path companion(const std::filesystem::path& file);

 private:
  int fd_ = -1;
};

}  // namespace rt
