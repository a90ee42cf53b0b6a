#include "runtime/data/table_files.h"

#include <filesystem>

#include "runtime/data/declaration.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/sqlite_handle.h"
#include "runtime/data/table_cipher.h"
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
  std::error_code ignored;
  std::filesystem::remove(journalOf(path.path), ignored);
}

// Brings a file that this process holds alone back to its last committed state, so that only
// whole transactions are copied or moved; the emptied journal goes. 0, or the error.
int recover(std::string_view name, StorageError& failure) {
  ResolvedPath path = resolveExisting(name);
  if (!path) return 0;
  try {
    recoverJournal(path.path);
  } catch (const StorageError& e) {
    failure = e;
    return e.code;
  }
  removeJournal(name);
  return 0;
}

void post(int code, const StorageError& failure) {
  if (code == 0) {
    clearError();
  } else if (code == errFileSystem && failure.code == errFileSystem) {
    setDriverError(std::to_string(failure.driverCode), failure.driverMessage);
  } else if (code == errFileSystem) {
    setDriverError("0", "file system error");
  } else {
    setError(code);
  }
}

}  // namespace

void copyTableFile(std::string_view from, std::string_view to) {
  ShareLock source, target;
  StorageError failure{0};
  int code = takeAlone(from, source);
  if (code == 0) code = takeAlone(to, target);
  if (code == 0) code = recover(from, failure);
  if (code == 0) {
    removeJournal(to);
    code = copyFile(from, to);
  }
  post(code, failure);
}

void renameTableFile(std::string_view from, std::string_view to) {
  ShareLock source, target;
  StorageError failure{0};
  int code = takeAlone(from, source);
  if (code == 0) code = takeAlone(to, target);
  if (code == 0) code = recover(from, failure);
  if (code == 0) {
    removeJournal(to);
    code = renameFile(from, to);
  }
  post(code, failure);
}

void removeTableFile(std::string_view file) {
  ShareLock lock;
  int code = takeAlone(file, lock);
  if (code == 0) {
    removeJournal(file);
    code = removeFile(file);
  }
  post(code, StorageError{0});
}

bool writtenWithoutProtection(const TableDecl& decl) {
  if (!encryptedByOwner(decl)) return false;
  ResolvedPath path = resolveExisting(decl.fileName());
  return path && isPlainDatabase(path.path);
}

}  // namespace rt
