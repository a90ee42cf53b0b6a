// Internal to runtime/data: thin owners of SQLite connections and statements for the table
// storage, for its implementation files only.
//
// Every connection compares texts by key_collation.h under the name NOCASE, trusts nothing the
// file's schema holds (no functions run from it) and refuses writes to the schema itself. The
// process's first connection makes super_journal_vfs.h's file layer every connection's.
//
// Failures throw StorageError, which carries the run-time's error number for the failure and
// SQLite's own code and message; table operations catch it at their edge and post it as the
// thread's error state.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/data/storage_error.h"

namespace rt {

struct StoredLayout;
struct StoredLayoutRead;
struct TransactionStatements;

// Throws the StorageError for SQLite result `rc` on `db` unless rc is SQLITE_OK, SQLITE_ROW or
// SQLITE_DONE. Constraint failures of a unique index give 40, busy and locked files 32.
void checkSqlite(int rc, sqlite3* db);

// Makes key_collation.h's comparison the collation NOCASE of `db`, as every Database has it.
void useKeyCollation(sqlite3* db);

class Database {
 public:
  Database();
  // Opens a database (SQLITE_OPEN_* flags; a URI with SQLITE_OPEN_URI); the connection waits up
  // to `busyMs` for locks, trying again every millisecond, so that of several writers taking
  // turns none waits much longer than the others.
  //
  // A connection and its statements serve one thread at a time (a table's instance is its
  // thread's, and the program's own tables are used under the run-time lock), so SQLite does not
  // lock the connection for each call: reading a row's columns would otherwise take and give up
  // a mutex per column.
  Database(const std::string& name, int flags, int busyMs);
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* get() const { return db_; }
  explicit operator bool() const { return db_ != nullptr; }
  void close();
  // Runs `sql`. "BEGIN", "BEGIN IMMEDIATE", "COMMIT" and "ROLLBACK", which run at every open,
  // read and commit, are prepared once for the connection.
  void exec(const std::string& sql);
  // Ends an open transaction, undoing its writes; nothing when none is open.
  void rollback() noexcept;
  void setBusyTimeout(int ms) { wait_->timeoutMs = ms; }
  // Called when a statement first has to wait for a lock.
  void onLockWait(std::function<void()> started) { wait_->started = std::move(started); }
  // True while a transaction is open; SQLite ends one by itself after some failures (a full
  // disk, an I/O error).
  bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
  // True when SQLite could open the file only for reading.
  bool readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

 private:
  struct LockWait {
    int timeoutMs;
    std::chrono::steady_clock::time_point since{};
    std::function<void()> started{};
  };
  static int waitForLock(void* wait, int attempts);

  sqlite3* db_ = nullptr;
  std::unique_ptr<LockWait> wait_;
  // What the connection last read of its file's layout (stored_layout.h); goes with it.
  std::shared_ptr<StoredLayoutRead> layoutRead_;
  std::unique_ptr<TransactionStatements> transactions_;  // prepared at first use
  friend const StoredLayout& storedLayoutOf(Database& db);
};

// Plays back the journal an interrupted write left beside the table file `file`, so that the file
// holds its last committed state; nothing when there is no such journal. Throws 90 ("the file
// needs recovery") when the journal cannot be played back, for instance from a read-only file.
// `key`, when given, keys the connection before its first read and answers whether it did; an
// encrypted file that its key does not read then throws 5 (a wrong password). Without the key an
// encrypted file's journal cannot be played back.
void recoverJournal(const std::filesystem::path& file, const std::function<bool(sqlite3*)>& key = {});
// The name of the journal of `file`.
std::filesystem::path journalOf(const std::filesystem::path& file);

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, std::string_view sql);
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  // True while a row is there; throws on failure.
  bool step();
  // Resets for the next run and clears the bindings.
  void reset();
  // Runs a statement that answers no row, then resets it for the next run, bindings cleared,
  // whether it ran or threw.
  void run();
  void bind(int index, std::int64_t value);
  void bind(int index, double value);
  void bind(int index, std::string_view text);
  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace rt
