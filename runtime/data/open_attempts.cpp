/*
 * Hands a refused open's connection and lock to the next open on the same thread. A thread-local
 * pointer names the outermost scope, and both static methods work on that scope's single slot, so
 * a nested scope neither sets nor clears it. A second keep replaces what the slot held.
 */
#include "runtime/data/open_attempts.h"

#include <string>
#include <utility>

#include "runtime/data/declaration.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/sqlite_handle.h"

namespace rt {

namespace {

thread_local OpenAttempts* current = nullptr;  // the thread's outermost scope

}  // namespace

struct OpenAttempts::Kept {
  std::filesystem::path file;
  int mode = 0;
  bool encrypted = false;
  std::string owner;
  ShareLock lock;  // before the connection, so released after it closes (share_lock.h)
  Database db;
};

OpenAttempts::OpenAttempts() : outermost_(current == nullptr) {
  if (outermost_) current = this;
}

OpenAttempts::~OpenAttempts() {
  if (outermost_) current = nullptr;
}

void OpenAttempts::keep(const std::filesystem::path& file, int mode, const TableDecl& decl, ShareLock& lock,
                        Database& db) {
  if (current == nullptr) return;
  auto kept = std::make_unique<Kept>();
  kept->file = file;
  kept->mode = mode;
  kept->encrypted = decl.encrypted;
  // A copy, so that the later comparison does not depend on the first declaration still being
  // there.
  kept->owner = std::string(decl.owner);
  kept->lock = std::move(lock);
  kept->db = std::move(db);
  kept->db.onLockWait({});  // the refused table goes; nothing runs on the connection until it is taken
  current->kept_ = std::move(kept);
}

bool OpenAttempts::take(const std::filesystem::path& file, int mode, const TableDecl& decl, ShareLock& lock,
                        Database& db) {
  if (current == nullptr || !current->kept_) return false;
  // The slot is emptied before the comparison: on a mismatch the local pointer closes the
  // connection, then gives up the lock, as it goes out of scope.
  std::unique_ptr<Kept> kept = std::move(current->kept_);
  if (kept->file != file || kept->mode != mode || kept->encrypted != decl.encrypted || kept->owner != decl.owner)
    return false;
  lock = std::move(kept->lock);
  db = std::move(kept->db);
  return true;
}

}  // namespace rt
