/*
 * Takes, releases and tests byte locks through fcntl, without waiting.
 */
#include "runtime/sys/file_byte_lock.h"

#include <fcntl.h>

namespace rt::file_bytes {
namespace {

struct flock bytes(off_t first, off_t count, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = first;
  lock.l_len = count;
  return lock;
}

}  // namespace

bool lockFileBytes(int fd, off_t first, off_t count, short type) {
  struct flock lock = bytes(first, count, type);
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool otherHoldsFileBytes(int fd, off_t first, off_t count) {
  // Asks as a writer, since a write lock conflicts with read and write locks alike.
  struct flock lock = bytes(first, count, F_WRLCK);
  // A failed query counts as held.
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return true;
  return lock.l_type != F_UNLCK;
}

}  // namespace rt::file_bytes
