#include "runtime/data/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/data/errors.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/windows_path.h"

namespace rt {

int LockFile::take(std::string_view windowsPath) {
  release();
  ResolvedPath file = resolveForCreate(windowsPath);
  if (!file) return file.error == errFileNotFound ? errPathNotFound : file.error;
  int fd = ::open(file.path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENOENT ? errPathNotFound : errAccessDenied;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    int failure = errno;
    ::close(fd);
    return failure == EAGAIN || failure == EACCES ? errLocked : errAccessDenied;
  }
  fd_.reset(fd);
  return 0;
}

bool LockFile::guards(const std::filesystem::path& file) const {
  struct stat info {};
  return held() && ::fstat(fd_.get(), &info) == 0 && FileIdentity{info.st_dev, info.st_ino} == identityOf(file);
}

}  // namespace rt
