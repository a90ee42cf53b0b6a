#include "runtime/data/table_files.h"

#include <filesystem>

#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

// Holds the file for this process alone; 0, or the error that keeps it from doing so.
int takeAlone(std::string_view name, ShareLock& lock) {
  ResolvedPath path = resolveExisting(name);
  if (!path) return path.error == errFileNotFound ? 0 : path.error;  // nothing there to guard
  return lock.acquire(path.path, accessExclusive);
}

void removeJournal(std::string_view name) {
  ResolvedPath path = resolveExisting(name);
  if (!path) return;
  std::filesystem::path journal = path.path;
  journal += "-journal";
  std::error_code ignored;
  std::filesystem::remove(journal, ignored);
}

void post(int code) {
  if (code == 0) {
    clearError();
  } else if (code == errFileSystem) {
    setDriverError("0", "file system error");
  } else {
    setError(code);
  }
}

}  // namespace

void copyTableFile(std::string_view from, std::string_view to) {
  ShareLock source, target;
  int code = takeAlone(from, source);
  if (code == 0) code = takeAlone(to, target);
  if (code == 0) {
    removeJournal(to);
    code = copyFile(from, to);
  }
  post(code);
}

void renameTableFile(std::string_view from, std::string_view to) {
  ShareLock source;
  int code = takeAlone(from, source);
  if (code == 0) code = renameFile(from, to);
  post(code);
}

void removeTableFile(std::string_view file) {
  ShareLock lock;
  int code = takeAlone(file, lock);
  if (code == 0) {
    removeJournal(file);
    code = removeFile(file);
  }
  post(code);
}

}  // namespace rt
