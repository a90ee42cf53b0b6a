#include "runtime/data/share_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/data/errors.h"

namespace rt {

namespace {

enum LockByte : off_t { readByte = 0, writeByte = 1, denyReadByte = 2, denyWriteByte = 3 };

bool lockByte(int fd, off_t byte) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// True when a holder other than this descriptor has the byte.
bool heldByOther(int fd, off_t byte) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return true;
  return lock.l_type != F_UNLCK;
}

}  // namespace

std::filesystem::path ShareLock::companion(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lck";
  return lock;
}

ShareLock& ShareLock::operator=(ShareLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int ShareLock::acquire(const std::filesystem::path& file, int mode) {
  release();
  fd_ = ::open(companion(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return errAccessDenied;
  int access = mode & 0x0F;
  int share = mode & 0xF0;
  bool reads = access == 0 || access == 2;
  bool writes = access == 1 || access == 2;
  bool deniesRead = share == 0x10 || share == 0x30;
  bool deniesWrite = share == 0x10 || share == 0x20;
  // Take this holder's bytes first and look for conflicting holders after: of two openers racing,
  // at least one sees the other.
  bool taken = (!reads || lockByte(fd_, readByte)) && (!writes || lockByte(fd_, writeByte)) &&
               (!deniesRead || lockByte(fd_, denyReadByte)) && (!deniesWrite || lockByte(fd_, denyWriteByte));
  bool conflict = !taken || (reads && heldByOther(fd_, denyReadByte)) ||
                  (writes && heldByOther(fd_, denyWriteByte)) ||
                  (deniesRead && heldByOther(fd_, readByte)) ||
                  (deniesWrite && heldByOther(fd_, writeByte));
  if (conflict) {
    release();
    return errLocked;
  }
  return 0;
}

void ShareLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace rt
