/*
 * Makes or takes over a file of lines under an exclusive lock, appends to it, and lets go of it or
 * deletes it. create() and take() first drop whatever was held and set path_ only on success. Only
 * create() leaves a descriptor in fd_, so append() returns false after take(), while lines() reads
 * through path_ after either.
 */
#include "runtime/data/held_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "runtime/data/errors.h"

namespace rt {

HeldFile::~HeldFile() { release(); }

int HeldFile::create(const std::filesystem::path& file) {
  release();
  std::filesystem::path unnamed = file;
  unnamed += ".new";
  int fd = ::open(unnamed.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return errAccessDenied;
  // Locked under the ".new" name, so the file is already locked when link() gives it its real one.
  if (int code = lock_.acquire(unnamed, accessExclusive); code != 0) {
    ::close(fd);
    ::unlink(unnamed.c_str());
    return code;
  }
  // link() refuses an existing name, where rename() would replace it.
  int named = ::link(unnamed.c_str(), file.c_str());
  // Saved at once, because the unlink() below may change errno.
  int failure = errno;
  ::unlink(unnamed.c_str());
  if (named != 0) {
    ::close(fd);
    lock_.release();
    return failure == EEXIST ? errDuplicateKey : errAccessDenied;
  }
  fd_ = fd;
  path_ = file;
  return 0;
}

int HeldFile::take(const std::filesystem::path& file) {
  release();
  int code = lock_.acquire(file, accessExclusive);
  if (code != 0) return code;
  if (!lock_.guards(file)) {  // removed, or replaced, since it was opened
    lock_.release();
    return errFileNotFound;
  }
  path_ = file;
  return 0;
}

std::vector<std::string> HeldFile::lines() const {
  std::vector<std::string> whole;
  std::ifstream in(path_, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no line end: cut short by a stop
    whole.push_back(line);
  }
  return whole;
}

bool HeldFile::append(std::string_view line) {
  if (fd_ < 0) return false;
  std::string text(line);
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    // A failure here can leave part of the line in the file; lines() drops such an unfinished last
    // line.
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fdatasync(fd_) == 0;
}

void HeldFile::remove() {
  if (!held()) return;
  std::error_code ignored;
  // Deleted while the lock is still held, and before release() clears path_.
  std::filesystem::remove(path_, ignored);
  release();
}

void HeldFile::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  lock_.release();
  path_.clear();
}

}  // namespace rt
