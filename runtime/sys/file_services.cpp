#include "runtime/sys/file_services.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/sys/file_byte_lock.h"
#include "runtime/sys/file_descriptor.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

int errorNumber(const std::error_code& error) {
  if (!error) return sysOk;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system || error == std::errc::file_exists ||
      error == std::errc::directory_not_empty || error == std::errc::is_a_directory ||
      error == std::errc::device_or_resource_busy)
    return sysAccessDenied;
  if (error == std::errc::no_such_file_or_directory) return sysFileNotFound;
  return sysFileSystemError;
}

// Hands a file's contents, or a folder's entries, to the disk; false when the system could not.
bool flushToDisk(const fs::path& path, bool folder) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

bool sameEntry(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// A copy's temporary file: its name, and the byte its maker holds locked while it exists
// (file_byte_lock.h), which lies apart from the bytes a table's users lock, as the file is a table
// once renamed.
constexpr std::string_view kCopySuffix = ".tarvin-copy";

std::error_code lastError() { return {errno, std::generic_category()}; }

bool lockCopyByte(int fd, short type) { return file_bytes::lockFileBytes(fd, file_bytes::copy_file, 1, type); }

// Removes the copy's temporary file at `path` unless a copy holds its lock.
std::error_code removeUnheldCopy(const fs::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return lastError();
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::make_error_code(std::errc::permission_denied);
  if (!lockCopyByte(file.get(), F_RDLCK) || !namesFile(path, file.get())) {
    return std::make_error_code(std::errc::device_or_resource_busy);
  }
  if (::unlink(path.c_str()) != 0) return lastError();
  return {};
}

// Creates the temporary file at `path` and takes its lock; a file of that name that a copy which
// ended left is removed first. The file is this copy's only when this succeeds.
std::error_code createCopy(const fs::path& path, FileDescriptor& file) {
  std::error_code left = removeUnheldCopy(path);
  if (left && left != std::errc::no_such_file_or_directory) return left;
  file.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (file.get() < 0) return lastError();
  // A cleanup may have taken the name between the two: then the file is no longer this copy's.
  if (!lockCopyByte(file.get(), F_WRLCK) || !namesFile(path, file.get())) {
    return std::make_error_code(std::errc::device_or_resource_busy);
  }
  return {};
}

std::error_code copyContents(const fs::path& from, int to) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) return lastError();
  constexpr std::size_t chunk = std::size_t{1} << 30;
  for (;;) {
    ssize_t sent = ::sendfile(to, source.get(), nullptr, chunk);
    if (sent == 0) return {};
    if (sent < 0 && errno != EINTR) return lastError();
  }
}

// Whether the group of a file with `mode` may do something with it that everyone else may not.
bool groupMayDoMore(mode_t mode) { return ((mode >> 3) & 07 & ~(mode & 07)) != 0; }

// Gives the copy the mode of `model`, and with `ownership` its group and owner as far as the
// process may set them (copyFile).
std::error_code takeAttributes(int fd, const struct stat& model, bool ownership) {
  if (ownership && ::fchown(fd, model.st_uid, model.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), model.st_gid) != 0 && groupMayDoMore(model.st_mode)) {
    return std::make_error_code(std::errc::operation_not_permitted);
  }
  if (::fchmod(fd, model.st_mode & 07777) != 0) return lastError();
  return {};
}

// The file whose mode, group and owner the copy takes: `attributesOf` when it exists, else the
// target when it exists; false when neither does.
bool attributeModel(std::string_view attributesOf, const fs::path& target, struct stat& model) {
  if (!attributesOf.empty()) {
    ResolvedPath file = resolveExisting(attributesOf);
    if (file && ::stat(file.path.c_str(), &model) == 0) return true;
  }
  return ::stat(target.c_str(), &model) == 0;
}

// The new file open as `fd` at `path` takes the place of `to`: it gets the attributes the target's
// file had (copyFile), goes to the disk, and is renamed over the target. Without a model it keeps
// the mode of `source`, the file its contents came from.
std::error_code takePlaceOf(const fs::path& to, std::string_view attributesOf, const fs::path& source,
                            const fs::path& path, int fd) {
  struct stat model {};
  bool ownership = attributeModel(attributesOf, to, model);
  if (!ownership && ::stat(source.c_str(), &model) != 0) return lastError();
  if (std::error_code error = takeAttributes(fd, model, ownership)) return error;
  // The file is on the disk before it takes the target's name, and the new name after, so that
  // even a machine that stops keeps the old file or the whole new one.
  if (::fsync(fd) != 0) return lastError();
  std::error_code error;
  fs::rename(path, to, error);
  return error;
}

// The copy's steps on its locked temporary file, up to its rename into place.
std::error_code writeCopy(const fs::path& from, const fs::path& temporary, const fs::path& to,
                          std::string_view attributesOf, int fd) {
  if (std::error_code error = copyContents(from, fd)) return error;
  return takePlaceOf(to, attributesOf, from, temporary, fd);
}

// The files of a copy or move: the existing file `fromPath` and `toPath` as a create finds it.
struct Ends {
  fs::path from, to;
  int error = sysOk;
};

// sysAccessDenied when the source is a folder or the same file as the target.
Ends endsOf(std::string_view fromPath, std::string_view toPath) {
  ResolvedPath from = resolveExisting(fromPath);
  if (!from) return {{}, {}, from.error};
  ResolvedPath to = resolveForCreate(toPath);
  if (!to) return {{}, {}, to.error};
  std::error_code error;
  if (!fs::is_regular_file(from.path, error) || sameEntry(from.path, to.path)) return {{}, {}, sysAccessDenied};
  return {std::move(from.path), std::move(to.path)};
}

// The last name of a path as the caller wrote it (trailing dots and blanks cut, as Windows cuts
// them): the new name of a rename that changes only the case.
std::string requestedName(std::string_view windowsPath) {
  std::size_t start = windowsPath.find_last_of("\\/");
  std::string_view name = start == std::string_view::npos ? windowsPath : windowsPath.substr(start + 1);
  if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
  return std::string(name.substr(0, name.find_last_not_of(". ") + 1));
}

}  // namespace

bool fileExists(std::string_view windowsPath) { return static_cast<bool>(resolveExisting(windowsPath)); }

std::string shortPath(std::string_view windowsPath) { return resolveExisting(windowsPath).path.string(); }

int copyFile(std::string_view fromPath, std::string_view toPath, std::string_view attributesOf) {
  Ends ends = endsOf(fromPath, toPath);
  if (ends.error != sysOk) return ends.error;
  fs::path temporary = ends.to;
  temporary += kCopySuffix;
  FileDescriptor copy;
  std::error_code error = createCopy(temporary, copy);
  bool mine = !error;
  if (!error) error = writeCopy(ends.from, temporary, ends.to, attributesOf, copy.get());
  if (error) {
    if (mine) ::unlink(temporary.c_str());
    return errorNumber(error);
  }
  flushToDisk(ends.to.parent_path(), true);
  return sysOk;
}

int moveFileOver(std::string_view fromPath, std::string_view toPath, std::string_view attributesOf) {
  Ends ends = endsOf(fromPath, toPath);
  if (ends.error != sysOk) return ends.error;
  FileDescriptor moved(::open(ends.from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (moved.get() < 0) return errorNumber(lastError());
  if (std::error_code error = takePlaceOf(ends.to, attributesOf, ends.from, ends.from, moved.get()))
    return errorNumber(error);
  flushToDisk(ends.to.parent_path(), true);
  return sysOk;
}

bool isCopyTemporary(std::string_view name) { return name.size() > kCopySuffix.size() && name.ends_with(kCopySuffix); }

int removeAbandonedCopy(std::string_view windowsPath) {
  ResolvedPath file = resolveExisting(windowsPath);
  if (!file) return file.error;
  if (!isCopyTemporary(file.path.filename().string())) return sysAccessDenied;
  return errorNumber(removeUnheldCopy(file.path));
}

int renameFile(std::string_view fromPath, std::string_view toPath) {
  ResolvedPath from = resolveExisting(fromPath);
  if (!from) return from.error;
  ResolvedPath to = resolveForCreate(toPath);
  if (!to) return to.error;
  std::error_code error;
  if (fs::exists(to.path, error) && !sameEntry(from.path, to.path)) return sysAccessDenied;
  if (to.path == from.path) to.path.replace_filename(requestedName(toPath));
  fs::rename(from.path, to.path, error);
  return errorNumber(error);
}

int removeFile(std::string_view windowsPath) {
  ResolvedPath target = resolveExisting(windowsPath);
  if (!target) return target.error;
  std::error_code error;
  if (fs::is_directory(target.path, error)) return sysAccessDenied;
  fs::remove(target.path, error);
  return errorNumber(error);
}

std::string currentDirectory() {
  std::error_code error;
  return fs::current_path(error).string();
}

int setCurrentDirectory(std::string_view windowsPath) {
  ResolvedPath target = resolveExisting(windowsPath);
  std::error_code error;
  if (!target || !fs::is_directory(target.path, error)) return sysPathNotFound;
  fs::current_path(target.path, error);
  return errorNumber(error);
}

}  // namespace rt
