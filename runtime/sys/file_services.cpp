#include "runtime/sys/file_services.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

int errorNumber(const std::error_code& error) {
  if (!error) return sysOk;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system || error == std::errc::file_exists ||
      error == std::errc::directory_not_empty || error == std::errc::is_a_directory)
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

int copyFile(std::string_view fromPath, std::string_view toPath) {
  ResolvedPath from = resolveExisting(fromPath);
  if (!from) return from.error;
  ResolvedPath to = resolveForCreate(toPath);
  if (!to) return to.error;
  std::error_code error;
  if (!fs::is_regular_file(from.path, error) || sameEntry(from.path, to.path)) return sysAccessDenied;
  fs::path temporary = to.path;
  temporary += ".copying";
  fs::copy_file(from.path, temporary, fs::copy_options::overwrite_existing, error);
  // The copy is on the disk before it takes the target's name, and the new name after, so that
  // even a machine that stops keeps the old file or the whole new one.
  if (!error && !flushToDisk(temporary, false)) error = std::error_code(errno, std::generic_category());
  if (!error) fs::rename(temporary, to.path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return errorNumber(error);
  }
  flushToDisk(to.path.parent_path(), true);
  return sysOk;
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
