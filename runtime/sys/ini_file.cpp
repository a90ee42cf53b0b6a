#include "runtime/sys/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/sys/file_descriptor.h"
#include "runtime/sys/ini_document.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

bool bareName(std::string_view fileName) {
  return fileName.find_first_of("\\/") == std::string_view::npos && !(fileName.size() >= 2 && fileName[1] == ':');
}

std::string iniPathText(std::string_view fileName) {
  if (fileName.empty()) return defaultIniPath();
  if (bareName(fileName)) return (installation().folder / fileName).string();
  return std::string(fileName);
}

// The text of a regular file; nothing for a missing file or one that is no regular file (a
// folder, a FIFO, a device), which is opened without blocking and never read.
std::optional<std::string> readFile(const fs::path& path) {
  FileDescriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string text;
  char buffer[65536];
  while (true) {
    ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool lockFolder(int folderFd) {
  while (::flock(folderFd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Replaces the file with `text`: a temporary file beside it, flushed, renamed over it, and the
// folder flushed so that the rename itself survives a crash.
bool replaceFile(const fs::path& path, int folderFd, std::string_view text) {
  fs::path temporary = path;
  temporary += ".writing";
  struct stat old {};
  bool existed = ::stat(path.c_str(), &old) == 0;
  FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  bool ok = out.get() >= 0 && (!existed || ::fchmod(out.get(), old.st_mode & 07777) == 0) &&
            writeAll(out.get(), text) && ::fsync(out.get()) == 0 && out.closeNow() &&
            ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  ::fsync(folderFd);
  return true;
}

}  // namespace

std::string defaultIniPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path folder;
  if (config && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = fs::path(home && home[0] == '/' ? home : "/tmp") / ".config";
  }
  return (folder / "tarvin" / "TarvinDefault.INI").string();
}

std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::string_view fileName) {
  ResolvedPath path = resolveExisting(iniPathText(fileName));
  std::optional<std::string> text = path ? readFile(path.path) : std::nullopt;
  std::optional<std::string> value = text ? IniDocument(*text).get(section, key) : std::nullopt;
  return value ? *value : std::string(defaultValue);
}

std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::string_view fileName, std::size_t width) {
  std::string value = getIni(section, key, defaultValue, fileName);
  if (value.size() > width) value.resize(width);
  return value;
}

bool putIni(std::string_view section, std::string_view key, std::optional<std::string_view> value,
            std::string_view fileName) {
  const IniKey one{std::string(key), value ? std::optional<std::string>(*value) : std::nullopt};
  return putIniKeys(section, std::span(&one, 1), fileName);
}

bool putIniKeys(std::string_view section, std::span<const IniKey> keys, std::string_view fileName) {
  std::string pathText = iniPathText(fileName);
  std::error_code error;
  if (fileName.empty()) fs::create_directories(fs::path(pathText).parent_path(), error);
  ResolvedPath target = resolveForCreate(pathText);
  if (!target) return false;
  // The name is found again under the folder's lock, so that writers of "a.ini" and "A.INI" that
  // both found no file still end up in one file.
  FileDescriptor folder(::open(target.path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || !lockFolder(folder.get())) return false;
  target = resolveForCreate(pathText);
  if (!target) return false;
  fs::path path = target.path;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    path = fs::weakly_canonical(path, error);
    if (error) return false;
  }
  // A link names a file in another folder: that file is written under its own folder's lock, and
  // the link's folder is let go first, so that no two writers ever wait for each other's lock.
  bool elsewhere = path.parent_path() != target.path.parent_path();
  if (elsewhere) folder.closeNow();
  FileDescriptor linkedFolder(elsewhere ? ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  if (elsewhere && (linkedFolder.get() < 0 || !lockFolder(linkedFolder.get()))) return false;

  std::optional<std::string> old = readFile(path);
  // There but no readable regular file (a folder, a FIFO, no permission): leave it alone.
  if (!old && fs::exists(fs::symlink_status(path, error))) return false;
  IniDocument document(old.value_or(""));
  for (const IniKey& key : keys)
    if (!document.set(section, key.name, key.value)) return false;
  std::string text = document.text();
  // Nothing to change; a missing file that only lost keys stays missing (its text is empty).
  if (old ? text == *old : text.empty()) return true;
  return replaceFile(path, elsewhere ? linkedFolder.get() : folder.get(), text);
}

}  // namespace rt
