#include "runtime/data/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/data/errors.h"
#include "runtime/sys/file_byte_lock.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

// Opens the lock file for writing, making it when missing: whoever may make files in its folder
// may then take it, the folder's read and write bits being the new file's (a folder its group
// shares gives its group the file). -1 with errno on failure.
int openOrMake(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC) : -1;
  struct stat folder {};
  if (::stat(file.parent_path().empty() ? "." : file.parent_path().c_str(), &folder) == 0) {
    ::fchmod(fd, folder.st_mode & 0666);
  }
  return fd;
}

}  // namespace

int LockFile::take(std::string_view windowsPath) {
  release();
  ResolvedPath file = resolveForCreate(windowsPath);
  if (!file) return file.error == errFileNotFound ? errPathNotFound : file.error;
  int fd = openOrMake(file.path);
  if (fd < 0) return errno == ENOENT ? errPathNotFound : errAccessDenied;
  if (!file_bytes::lockFileBytes(fd, 0, 1, F_WRLCK)) {
    int failure = errno;
    ::close(fd);
    return failure == EAGAIN || failure == EACCES ? errLocked : errAccessDenied;
  }
  fd_.reset(fd);
  return 0;
}

bool LockFile::guards(const std::filesystem::path& file) const { return held() && namesFile(file, fd_.get()); }

}  // namespace rt
