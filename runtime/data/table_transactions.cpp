// Transactions of a Table over one or several files (transaction.h, docs/one-commit.md). The
// other tables of a transaction attach their files to its first table's connection and run
// every statement there, so that its one commit commits every file or none. A failure that makes
// SQLite undo the transaction behind the tables' backs (a full disk) makes every later write of
// it fail, and its commit; a table closed in the middle rolls the whole transaction back.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/table.h"
#include "runtime/data/table_cipher.h"
#include "runtime/data/table_storage.h"

namespace rt {

// SQLite ends a transaction by itself after some failures (a full disk, an I/O error): the
// stream or logout it carried is then lost, and every later write of it fails with the failure,
// on every table whose statements share the connection.
void Table::noteFailure(const StorageError& failure) {
  if (!storage_->db || !(streaming_ || inTransaction_) || connection().inTransaction()) return;
  Table& host = host_ != nullptr ? *host_ : *this;
  host.loseWrites(failure);
  for (Table* guest : host.guests_) guest->loseWrites(failure);
}

void Table::loseWrites(const StorageError& failure) {
  if (!(streaming_ || inTransaction_)) return;
  lostWrites_ = failure;
  streaming_ = inTransaction_ = false;
  keysLeftOut_.clear();  // undone with the transaction: the indexes are back
  invalidateReads();
  undoNotes();
}

void Table::checkTransaction() const {
  if (lostWrites_) throw *lostWrites_;
}

bool Table::sharesCommits() const {
  return storage_->db && !workFile_ && decl_.driver != Driver::Memory && storedInSqlite(decl_.driver);
}

void Table::readyForTransaction() {
  requireOpen();
  checkTransaction();
  releaseHeldReads();
  if (streaming_) commitStream();
}

void Table::joinConnectionOf(Table& host, int slot) {
  requireOpen();
  std::string file = "t" + std::to_string(slot);
  if (storage_->keptBy == &host && storage_->keptAs == file) {
    host.storage_->kept.erase(file);  // attached there already, since its last transaction
    storage_->keptBy = nullptr;
  } else {
    storage_->leaveKeeper();
    host.storage_->detachKept(file);
    std::filesystem::path path = sqlite3_db_filename(storage_->db.get(), "main");
    Statement attach(host.storage_->db.get(), "ATTACH ? AS " + quoteName(file) + " KEY ?");
    attach.bind(1, path.string());
    attach.bind(2, attachKey(path, decl_));  // empty for a plain file, never the host's key
    attach.step();
  }
  host_ = &host;
  host.guests_.push_back(this);
  prepareOn(host.storage_->db, file);
  try {
    statement(Sql::byId);  // reads the attached file's schema: one the host cannot read fails here
  } catch (...) {
    leaveHost();
    host.storage_->detachKept(file);
    throw;
  }
}

void Table::leaveHost() noexcept {
  if (host_ == nullptr) return;
  Table& host = *host_;
  std::string file = storage_->prepared.file;
  prepareOn(storage_->db, "main");  // those on the host's connection are parked while it keeps the file
  std::erase(host.guests_, this);
  host_ = nullptr;
  try {
    host.storage_->kept[file] = this;  // attached, idle, for the next transaction over both
    storage_->keptBy = &host;
    storage_->keptAs = file;
  } catch (...) {
    host.storage_->kept.erase(file);
    storage_->forgetKeeper();
    sqlite3_exec(host.storage_->db.get(), ("DETACH " + quoteName(file)).c_str(), nullptr, nullptr, nullptr);
  }
  lock_.markWaiting(false);
}

// A table closed while its statements share a connection with others of a transaction: the
// transaction can no longer commit whole, so it is rolled back, and every other table of it
// answers 37 at its commit.
void Table::leaveSharedConnection() noexcept {
  Table* host = host_ != nullptr ? host_ : guests_.empty() ? nullptr : this;
  if (host == nullptr) return;
  host->storage_->db.rollback();
  std::vector<Table*> members = host->guests_;
  members.push_back(host);
  for (Table* member : members) {
    if (member != this && member->inTransaction_) member->lostWrites_ = StorageError{errFileNotOpen};
    member->inTransaction_ = false;
    member->invalidateReads();
    member->undoNotes();
  }
  for (Table* member : members) member->leaveHost();
}

bool Table::beginTransaction(int timeoutMs) {
  writeWaitEnds_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  if (host_ != nullptr) {  // the host's transaction is this table's too
    idsGiven_.reset();
    inTransaction_ = true;
    return true;
  }
  if (!storage_->db) throw StorageError{errFileNotOpen};
  readyForTransaction();
  storage_->detachEveryKept();  // the guests of this transaction have joined again by now
  // A deferred begin takes no file's write lock: the host's file is reserved here, a guest's at
  // its first write, so that a file the transaction only reads takes no write transaction and
  // its commit over one changed file writes no super-journal.
  bool begun = true;
  try {
    storage_->db.exec("BEGIN");
    if (lock_.writes()) reserveFile();
  } catch (const StorageError&) {
    storage_->db.rollback();
    begun = false;
  }
  idsGiven_.reset();
  inTransaction_ = begun;
  return begun;
}

// Takes the write lock of the table's file in the open transaction, unless it has it: waiting for
// other writers until the transaction's wait ends (32 after it). A file read earlier in the
// transaction fails at once (32) while another writer holds its lock: that writer waits for this
// read to end before it can commit, so waiting could only make both fail. Once it got the lock or
// gave up, no table of the transaction is marked as a waiting writer.
void Table::reserveFile() {
  Database& db = connection();
  if (sqlite3_txn_state(db.get(), storage_->prepared.file.c_str()) == SQLITE_TXN_WRITE) return;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(writeWaitEnds_ - std::chrono::steady_clock::now());
  db.setBusyTimeout(static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
  Table& host = host_ != nullptr ? *host_ : *this;
  auto doneWaiting = [&] {
    db.setBusyTimeout(lockWaitMs);
    host.lock_.markWaiting(false);
    for (Table* guest : host.guests_) guest->lock_.markWaiting(false);
  };
  try {
    statement(Sql::reserve).run();
  } catch (...) {
    doneWaiting();
    throw;
  }
  doneWaiting();
}

void Table::endTransaction(bool commit) {
  if (lostWrites_) {
    // SQLite undid the transaction already: a rollback has nothing left to do, a commit fails.
    StorageError lost = *lostWrites_;
    lostWrites_.reset();
    if (commit) throw lost;
    return;
  }
  if (!storage_->db || !inTransaction_) return;
  inTransaction_ = false;
  if (host_ != nullptr) {  // the host commits or rolls back the guests' writes with its own
    invalidateReads();
    commit ? keepNotes() : undoNotes();
    return;
  }
  auto forgetAll = [this] {
    undoNotes();
    for (Table* guest : guests_) guest->undoNotes();
  };
  if (commit) {
    try {
      for (Table* guest : guests_) guest->raiseLastId();
      raiseLastId();
    } catch (...) {
      invalidateReads();
      storage_->db.rollback();
      forgetAll();
      throw;
    }
    try {
      commitOrUndo();
    } catch (...) {
      forgetAll();
      throw;
    }
    keepNotes();
  } else {
    invalidateReads();
    storage_->db.rollback();
    forgetAll();
  }
  for (Table* guest : guests_) guest->lock_.markWaiting(false);
}

}  // namespace rt
