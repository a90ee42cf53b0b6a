#include "runtime/data/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/sys/file_byte_lock.h"

namespace rt {

namespace {

enum LockByte : off_t { readByte = 0, writeByte = 1, denyReadByte = 2, denyWriteByte = 3, waitingByte = 4 };

// A set of the bytes above, bit n for byte n.
using Bytes = unsigned;
constexpr Bytes bit(LockByte byte) { return 1u << byte; }
constexpr Bytes byteIf(bool condition, LockByte byte) { return condition ? bit(byte) : 0; }

bool lockRange(int fd, off_t first, off_t count, short type = F_RDLCK) {
  return file_bytes::lockFileBytes(fd, file_bytes::access_modes + first, count, type);
}

// Takes every byte of `bytes`, each run of neighbouring bytes in one call.
bool lockBytes(int fd, Bytes bytes) {
  for (off_t first = readByte; first <= waitingByte; ++first) {
    if ((bytes & (1u << first)) == 0) continue;
    off_t last = first;
    while (last < waitingByte && (bytes & (1u << (last + 1))) != 0) ++last;
    if (!lockRange(fd, first, last - first + 1)) return false;
    first = last;
  }
  return true;
}

void unlockBytes(int fd) { lockRange(fd, readByte, waitingByte + 1, F_UNLCK); }

void unlockBytes(int fd, Bytes bytes) {
  for (off_t byte = readByte; byte <= waitingByte; ++byte) {
    if ((bytes & (1u << byte)) != 0) lockRange(fd, byte, 1, F_UNLCK);
  }
}

// A mode's own bytes, and the bytes of other holders it conflicts with.
struct ModeBytes {
  Bytes own = 0;
  Bytes conflicting = 0;
};

ModeBytes bytesOf(int mode) {
  int access = mode & 0x0F;
  int share = mode & 0xF0;
  bool reads = access == 0 || access == 2;
  bool writes = access == 1 || access == 2;
  bool deniesRead = share == 0x10 || share == 0x30;
  bool deniesWrite = share == 0x10 || share == 0x20;
  return {byteIf(reads, readByte) | byteIf(writes, writeByte) | byteIf(deniesRead, denyReadByte) |
              byteIf(deniesWrite, denyWriteByte),
          byteIf(reads, denyReadByte) | byteIf(writes, denyWriteByte) | byteIf(deniesRead, readByte) |
              byteIf(deniesWrite, writeByte)};
}

// True when a holder other than this descriptor has a byte from `first` on, `count` of them.
bool rangeHeldByOther(int fd, off_t first, off_t count) {
  return file_bytes::otherHoldsFileBytes(fd, file_bytes::access_modes + first, count);
}

// True when a holder other than this descriptor has one of `bytes`. The span from the first to
// the last is looked at first: when nobody else holds a byte of it, as is usual, one call answers.
bool heldByOther(int fd, Bytes bytes) {
  off_t first = readByte, last = waitingByte;
  while (first <= last && (bytes & (1u << first)) == 0) ++first;
  while (last >= first && (bytes & (1u << last)) == 0) --last;
  if (first > last || !rangeHeldByOther(fd, first, last - first + 1)) return false;
  if (first == last) return true;
  for (off_t byte = first; byte <= last; ++byte) {
    if ((bytes & (1u << byte)) != 0 && rangeHeldByOther(fd, byte, 1)) return true;
  }
  return false;
}

// The descriptors of this process's holders, by file, kept open until the file's last holder
// releases.
class Descriptors {
 public:
  static Descriptors& instance() {
    static Descriptors descriptors;
    return descriptors;
  }
  using Key = std::pair<dev_t, ino_t>;
  void hold(const Key& file) {
    std::lock_guard guard(mutex_);
    ++files_[file].holders;
  }
  void release(int fd, const Key& file) {
    std::vector<int> closing;
    {
      std::lock_guard guard(mutex_);
      auto found = files_.find(file);
      if (found == files_.end()) {
        closing.push_back(fd);
      } else {
        found->second.released.push_back(fd);
        if (--found->second.holders == 0) {
          closing = std::move(found->second.released);
          files_.erase(found);
        }
      }
    }
    for (int released : closing) ::close(released);
  }

 private:
  struct File {
    int holders = 0;
    std::vector<int> released;
  };
  std::mutex mutex_;
  std::map<Key, File> files_;
};

}  // namespace

ShareLock& ShareLock::operator=(ShareLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    mode_ = other.mode_;
    device_ = other.device_;
    inode_ = other.inode_;
    waiting_ = other.waiting_;
    other.fd_ = -1;
  }
  return *this;
}

int ShareLock::acquire(const std::filesystem::path& file, int mode) {
  release();
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? errFileNotFound : errAccessDenied;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);  // no table file: no connection of this process can hold locks on it
    return errAccessDenied;
  }
  Descriptors::instance().hold({info.st_dev, info.st_ino});
  fd_ = fd;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  mode_ = mode;
  // Take this holder's bytes first and look for conflicting holders after: of two openers racing,
  // at least one sees the other.
  ModeBytes bytes = bytesOf(mode);
  bool conflict = !lockBytes(fd_, bytes.own) || heldByOther(fd_, bytes.conflicting);
  if (conflict) {
    release();
    return errLocked;
  }
  return 0;
}

bool ShareLock::writes() const {
  int access = mode_ & 0x0F;
  return fd_ >= 0 && (access == 1 || access == 2);
}

int ShareLock::raiseWaiting(int mode) {
  if (fd_ < 0) return errLocked;
  ModeBytes raised = bytesOf(mode);
  Bytes added = raised.own & ~bytesOf(mode_).own;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  for (;;) {
    if (lockBytes(fd_, added) && !heldByOther(fd_, raised.conflicting)) {
      mode_ = mode;
      return 0;
    }
    unlockBytes(fd_, added);
    if (std::chrono::steady_clock::now() >= deadline) return errLocked;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int ShareLock::acquireWaiting(const std::filesystem::path& file, int mode) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
  int code = acquire(file, mode);
  while (code == errLocked && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    code = acquire(file, mode);
  }
  return code;
}

void ShareLock::release() {
  if (fd_ < 0) return;
  unlockBytes(fd_);
  Descriptors::instance().release(fd_, {device_, inode_});
  fd_ = -1;
  waiting_ = false;
}

void ShareLock::markWaiting(bool waiting) {
  if (fd_ < 0 || waiting == waiting_) return;
  waiting_ = waiting;
  lockRange(fd_, waitingByte, 1, waiting ? F_RDLCK : F_UNLCK);
}

bool ShareLock::othersWaiting() const { return fd_ >= 0 && heldByOther(fd_, bit(waitingByte)); }

bool ShareLock::guards(const std::filesystem::path& file) const {
  struct stat named {};
  return stat(file.c_str(), &named) == 0 && guards(named.st_dev, named.st_ino);
}

}  // namespace rt
