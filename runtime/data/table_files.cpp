#include "runtime/data/table_files.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/data/declaration.h"
#include "runtime/data/errors.h"
#include "runtime/data/held_work_files.h"
#include "runtime/data/kept_connections.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/sqlite_handle.h"
#include "runtime/data/table_cipher.h"
#include "runtime/sys/directory_listing.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/text_case.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

// Holds the file at `path` for this process alone, waiting for other holders as a write does; 0,
// or the error that keeps it from doing so. A `lock` that holds a mode on that very file already
// is raised to exclusive, so that no other opener comes between.
int takeAlone(const ResolvedPath& path, ShareLock& lock) {
  if (!path) return path.error == errFileNotFound ? 0 : path.error;  // nothing there to guard
  KeptConnections::letGo(path.path);
  if (lock.held() && lock.guards(path.path)) return lock.raiseWaiting(accessExclusive);
  return lock.acquireWaiting(path.path, accessExclusive);
}

void removeJournal(const ResolvedPath& path) {
  if (!path) return;
  std::error_code ignored;
  std::filesystem::remove(journalOf(path.path), ignored);
}

// Brings a file that this process holds alone back to its last committed state, so that only
// whole transactions are copied or moved; the emptied journal goes. 0, or the error.
int recover(const ResolvedPath& path, StorageError& failure) {
  if (!path) return 0;
  try {
    recoverJournal(path.path);
  } catch (const StorageError& e) {
    failure = e;
    return e.code;
  }
  removeJournal(path);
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

// Takes both files alone, brings the source to its last committed state and removes a journal left
// beside the target, each file found once for these steps, then hands the files to `transfer`, the
// file service that copies or moves. The service is given the names as the caller wrote them: it
// finds them by the rules of names, which the name of a file found need not meet.
// With `workFile`, the source must be a work file this process holds (held_work_files.h); with
// `targetMode`, a mode the caller holds on the target is raised rather than a second one taken.
template <class Transfer>
int transferTableFile(std::string_view from, std::string_view to, Transfer&& transfer, bool workFile = false,
                      ShareLock* targetMode = nullptr) {
  ResolvedPath source = resolveExisting(from);
  ResolvedPath target = resolveExisting(to);
  ShareLock sourceLock, targetLock;
  StorageError failure{0};
  int code = takeAlone(source, sourceLock);
  if (code == 0 && workFile && !HeldWorkFiles::heldHere(source.path)) code = errFileNotFound;
  bool heldTarget = targetMode != nullptr && target && targetMode->guards(target.path);
  if (code == 0) code = takeAlone(target, heldTarget ? *targetMode : targetLock);
  if (code == 0) code = recover(source, failure);
  if (code == 0) {
    removeJournal(target);
    code = transfer();
  }
  post(code, failure);
  return code;
}

// Removes `file` once taken alone, with a journal left beside it; with `workFile` only a work file
// this process holds, which it then lets go of.
void removeTable(std::string_view file, bool workFile) {
  ResolvedPath path = resolveExisting(file);
  ShareLock lock;
  int code = takeAlone(path, lock);
  if (code == 0 && workFile && !HeldWorkFiles::heldHere(path.path)) code = errFileNotFound;
  FileIdentity removed = identityOf(path.path);
  if (code == 0) {
    removeJournal(path);
    code = removeFile(file);
  }
  if (code == 0 && workFile) HeldWorkFiles::letGo(removed);
  post(code, StorageError{0});
}

}  // namespace

void copyTableFile(std::string_view from, std::string_view to, std::string_view attributesOf) {
  transferTableFile(from, to, [&] { return copyFile(from, to, attributesOf); });
}

void moveTableFileOver(std::string_view from, std::string_view to, std::string_view attributesOf) {
  transferTableFile(from, to, [&] { return moveFileOver(from, to, attributesOf); });
}

void moveWorkFileOver(std::string_view from, std::string_view to, std::string_view attributesOf, ShareLock& readUnder) {
  FileIdentity work = identityOf(resolveExisting(from).path);
  int code = transferTableFile(
      from, to, [&] { return moveFileOver(from, to, attributesOf); }, true, &readUnder);
  if (code == 0) HeldWorkFiles::letGo(work);
}

void renameTableFile(std::string_view from, std::string_view to) {
  transferTableFile(from, to, [&] { return renameFile(from, to); });
}

void removeTableFile(std::string_view file) { removeTable(file, false); }

void removeWorkFile(std::string_view file) { removeTable(file, true); }

void removeLeftoverWorkFile(std::string_view file) {
  ResolvedPath path = resolveExisting(file);
  ShareLock lock;
  int code = path ? lock.acquire(path.path, accessExclusive) : path.error;
  if (code == 0) code = HeldWorkFiles::removeUnheld(path.path);
  if (code == 0) removeJournal(path);
  post(code, StorageError{0});
}

namespace {

struct Leftover {
  std::string table;   // "<T>", the file its maker made it for
  pid_t maker = 0;     // the process of a create, 0 for a copy
  bool ahead = false;  // a work file made ahead: its maker held no mode of "<T>", only the file
};

bool oneOf(std::string_view name, std::span<const std::string> tables) {
  return std::any_of(tables.begin(), tables.end(),
                     [&](const std::string& table) { return equalsIgnoreCase(name, table); });
}

// "<stem>.<pid>" of a create's leftover name without its suffix: the table of `tables` it was
// made for, and its maker.
std::optional<Leftover> createdFor(std::string_view name, std::span<const std::string> tables) {
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return std::nullopt;
  std::string_view digits = name.substr(dot + 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 9) return std::nullopt;
  if (!oneOf(name.substr(0, dot), tables)) return std::nullopt;
  return Leftover{std::string(name.substr(0, dot)), static_cast<pid_t>(std::stol(std::string(digits)))};
}

// The table a create's or an old copy's leftover name belongs to; nothing for any other name.
std::optional<Leftover> leftoverOf(std::string_view name, std::span<const std::string> tables) {
  constexpr std::string_view copying = ".copying";
  if (name.size() > copying.size() && name.ends_with(copying)) {
    std::string_view table = name.substr(0, name.size() - copying.size());
    if (!oneOf(table, tables)) return std::nullopt;
    return Leftover{std::string(table), 0};
  }
  for (std::string_view suffix : {std::string_view(".new"), std::string_view(".new-journal")}) {
    if (name.ends_with(suffix)) return createdFor(name.substr(0, name.size() - suffix.size()), tables);
  }
  constexpr std::string_view ahead = ".ahead";
  if (!name.ends_with(ahead)) return std::nullopt;
  std::string_view stem = name.substr(0, name.size() - ahead.size());
  std::size_t dot = stem.find_last_of('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::optional<Leftover> leftover = createdFor(stem.substr(0, dot), tables);
  if (leftover) leftover->ahead = true;
  return leftover;
}

bool running(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

}  // namespace

void removeLeftovers(std::string_view folder, std::span<const std::string> tables) {
  std::string prefix(folder);
  for (const DirectoryEntry& entry : listDirectory(prefix + "*")) {
    if (!entry.isFolder && isCopyTemporary(entry.name)) removeAbandonedCopy(prefix + entry.name);
  }
  for (std::string_view pattern : {"*.new", "*.new-journal", "*.copying", "*.ahead"}) {
    for (const DirectoryEntry& entry : listDirectory(prefix + std::string(pattern))) {
      std::optional<Leftover> leftover = leftoverOf(entry.name, tables);
      ResolvedPath file = resolveExisting(prefix + entry.name);
      if (entry.isFolder || !leftover || !file) continue;
      ShareLock lock;
      ResolvedPath table = resolveExisting(prefix + leftover->table);
      if (leftover->ahead) {
        // Its maker holds it from its making on, whatever its process number now names.
      } else if (table) {
        if (lock.acquire(table.path, accessExclusive) != 0) continue;
      } else if (leftover->maker != 0 && running(leftover->maker)) {
        continue;
      }
      HeldWorkFiles::removeUnheld(file.path);  // a work file's maker holds it until it took its name
    }
  }
}

bool writtenWithoutProtection(const TableDecl& decl) {
  if (!encryptedByOwner(decl)) return false;
  ResolvedPath path = resolveExisting(decl.fileName());
  return path && isPlainDatabase(path.path);
}

}  // namespace rt
