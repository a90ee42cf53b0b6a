#include "runtime/data/held_work_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "runtime/data/errors.h"
#include "runtime/sys/file_byte_lock.h"
#include "runtime/sys/file_descriptor.h"

namespace rt {

namespace {

bool lockWorkFileByte(int fd, short type) { return file_bytes::lockFileBytes(fd, file_bytes::work_file, 1, type); }

// The holding descriptors of this process's work files, by file.
class Holds {
 public:
  static Holds& instance() {
    static Holds holds;
    return holds;
  }
  void add(const FileIdentity& file, int fd) {
    std::lock_guard guard(mutex_);
    fds_[key(file)] = fd;
  }
  bool has(const FileIdentity& file) {
    std::lock_guard guard(mutex_);
    return file != FileIdentity{} && fds_.count(key(file)) != 0;
  }
  void remove(const FileIdentity& file) {
    int fd = -1;
    {
      std::lock_guard guard(mutex_);
      auto found = fds_.find(key(file));
      if (found == fds_.end()) return;
      fd = found->second;
      fds_.erase(found);
    }
    ::close(fd);
  }

 private:
  using Key = std::pair<dev_t, ino_t>;
  static Key key(const FileIdentity& file) { return {file.device, file.inode}; }
  std::mutex mutex_;
  std::map<Key, int> fds_;
};

}  // namespace

bool HeldWorkFiles::create(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A cleanup that took the new file for a leftover between the two has removed it.
  if (!lockWorkFileByte(fd, F_WRLCK) || !namesFile(file, fd)) {
    if (namesFile(file, fd)) ::unlink(file.c_str());
    ::close(fd);
    return false;
  }
  Holds::instance().add(identityOf(fd), fd);
  return true;
}

bool HeldWorkFiles::heldHere(const std::filesystem::path& file) { return Holds::instance().has(identityOf(file)); }

void HeldWorkFiles::letGo(const FileIdentity& identity) { Holds::instance().remove(identity); }

int HeldWorkFiles::giveName(const std::filesystem::path& file, const std::filesystem::path& name) {
  // link() refuses a name that is taken, where rename() would replace the file there.
  for (int tries = 0; tries < 2; ++tries) {
    if (::link(file.c_str(), name.c_str()) == 0) {
      ::unlink(file.c_str());
      return 0;
    }
    if (errno != EEXIST) return errno == EACCES || errno == EPERM ? errAccessDenied : errFileSystem;
    if (heldHere(name)) letGo(identityOf(name));
    if (int code = removeUnheld(name); code != 0 && code != errFileNotFound) return code;
  }
  return errLocked;
}

int HeldWorkFiles::removeUnheld(const std::filesystem::path& file) {
  // The byte taken for writing, so that of two cleanups only one removes the file; read-only, a
  // file of another user that this one may not write is taken for reading.
  short type = F_WRLCK;
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0 && errno == EACCES) {
    type = F_RDLCK;
    fd.reset(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  }
  if (fd.get() < 0) return errno == ENOENT ? errFileNotFound : errAccessDenied;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return errAccessDenied;
  if (!lockWorkFileByte(fd.get(), type) || !namesFile(file, fd.get())) return errLocked;
  if (::unlink(file.c_str()) != 0) return errno == ENOENT ? errFileNotFound : errAccessDenied;
  return 0;
}

}  // namespace rt
