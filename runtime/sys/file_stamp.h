// `FileStamp`: what the file system tells of a file or folder without reading it (device, inode,
// size, modification and change times), kept beside what was read of it, so that a later look at
// the stamp alone can prove the file unchanged.
//
// Time stamps are only as fine as the file system keeps them (up to two seconds on some) and
// come from a clock that advances in ticks: a change made soon after a read may leave every
// stamp as it was. A stamp is therefore `settled` only when the file's last change lies well
// before the read began (more than settleTime): any later change then gives the file a newer
// change time, which no program can set back. Only a settled stamp that the file still shows
// proves it unchanged; a file changed lately must be read again.
#pragma once

#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdint>

namespace rt {

class FileStamp {
 public:
  // How long before a read a file's last change must lie for its stamp to prove the next one.
  static constexpr std::chrono::seconds settleTime{3};

  FileStamp() = default;
  // The stamp of `info` (stat or fstat of the file), taken by a read that began at `readBegan`
  // (readBegins()).
  FileStamp(const struct stat& info, timespec readBegan);

  // The time a read begins, before the file is opened or listed.
  static timespec readBegins();

  // True when the stamp is settled and `info` shows the same file with the same size and times.
  bool provesUnchanged(const struct stat& info) const;

 private:
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::int64_t size_ = 0;
  timespec modified_{};
  timespec changed_{};
  bool settled_ = false;
};

}  // namespace rt
