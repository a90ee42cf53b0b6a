/*
 * Compares a file's stat data with that of an earlier read. Call readBegins before that read,
 * since the constructor measures the file's age against it.
 */
#include "runtime/sys/file_stamp.h"

namespace rt {

namespace {

bool same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// With the read begun at second 100, a change at 96 settles the stamp, one at 97 does not.
FileStamp::FileStamp(const struct stat& info, timespec readBegan)
    : device_(info.st_dev),
      inode_(info.st_ino),
      size_(info.st_size),
      modified_(info.st_mtim),
      changed_(info.st_ctim),
      settled_(info.st_ctim.tv_sec < readBegan.tv_sec - FileStamp::settleTime.count()) {}

timespec FileStamp::readBegins() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool FileStamp::provesUnchanged(const struct stat& info) const {
  return settled_ && info.st_dev == device_ && info.st_ino == inode_ && info.st_size == size_ &&
         same(info.st_mtim, modified_) && same(info.st_ctim, changed_);
}

}  // namespace rt
