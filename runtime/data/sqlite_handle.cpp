/*
 * Owns SQLite connections and prepared statements and turns SQLite's result codes into
 * StorageError. Opening a Database installs the lock wait, the protective settings and the key
 * collation before a caller can run anything on the connection. Statements are prepared, stepped
 * and reset through Statement, and checkSqlite() is where their failures are translated. The four
 * transaction commands are kept prepared inside the connection, so close() has to release them
 * before the handle. recoverJournal() uses both classes to bring a file back to its committed
 * state.
 */
#include "runtime/data/sqlite_handle.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>

#include "runtime/data/errors.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/super_journal_vfs.h"

namespace rt {

namespace {

// SQLite passes lengths with the texts and does not promise a closing zero, so both sizes have to
// be handed on.
int compareKeyTexts(void*, int size1, const void* text1, int size2, const void* text2) {
  return compareFolded({static_cast<const char*>(text1), static_cast<std::size_t>(size1)},
                       {static_cast<const char*>(text2), static_cast<std::size_t>(size2)});
}

// A missing journal sets error and an emptied one has size 0; both count as nothing to recover.
bool journalLeft(const std::filesystem::path& file) {
  std::error_code error;
  auto size = std::filesystem::file_size(journalOf(file), error);
  return !error && size > 0;
}

}  // namespace

void useKeyCollation(sqlite3* db) {
  sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, compareKeyTexts, nullptr);
}

void checkSqlite(int rc, sqlite3* db) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  // The extended code tells a duplicate key from other constraint failures, which fall through to
  // the general file error below. Without a connection, rc itself is all there is to go by.
  int extended = db != nullptr ? sqlite3_extended_errcode(db) : rc;
  std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: throw StorageError{errDuplicateKey, 0, {}};
    default: break;
  }
  // The low byte is the primary code. Connections here report extended codes, so
  // SQLITE_BUSY_SNAPSHOT, 517, has to be reduced to 5, SQLITE_BUSY, to be recognised as a lock.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw StorageError{errLocked, 0, {}};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: throw StorageError{errAccessDenied, 0, {}};
    default: throw StorageError{errFileSystem, extended, message};
  }
}

Database::Database(const std::string& name, int flags, int busyMs) {
  // Has to run before the open, since a connection takes its file layer when it is opened.
  useSuperJournalLookup();
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when the open fails, and that handle holds the
    // message. The error is therefore copied first and the handle closed after it.
    StorageError error{errFileSystem, sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
    close();
    if ((rc & 0xFF) == SQLITE_CANTOPEN) error = StorageError{errAccessDenied, 0, {}};
    throw error;
  }
  sqlite3_extended_result_codes(db_, 1);
  // SQLite keeps the bare address of this object for the busy handler. On the heap it stays put
  // when the Database is moved.
  wait_ = std::make_unique<LockWait>(LockWait{busyMs});
  sqlite3_busy_handler(db_, waitForLock, wait_.get());
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Collations belong to a connection, not to the file. An index searched with another comparison
  // than the one it was built by would miss rows.
  useKeyCollation(db_);
}

// SQLite calls this while a lock is held elsewhere; 1 means try again, 0 gives up with
// SQLITE_BUSY. Attempt 0 starts the clock for each new wait. With a timeout of 0 the elapsed time
// already reaches the limit, so it gives up without sleeping, though started has been called.
int Database::waitForLock(void* wait, int attempts) {
  auto& lockWait = *static_cast<LockWait*>(wait);
  auto now = std::chrono::steady_clock::now();
  if (attempts == 0) {
    lockWait.since = now;
    if (lockWait.started) lockWait.started();
  }
  if (now - lockWait.since >= std::chrono::milliseconds(lockWait.timeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

std::filesystem::path journalOf(const std::filesystem::path& file) {
  std::filesystem::path journal = file;
  journal += "-journal";
  return journal;
}

void recoverJournal(const std::filesystem::path& file, const std::function<bool(sqlite3*)>& key) {
  if (!journalLeft(file)) return;
  bool keyed = false;
  try {
    // The first read of a connection that may write plays a hot journal back; a journal of a
    // transaction still running elsewhere is not hot and stays.
    Database db(file.string(), SQLITE_OPEN_READWRITE, 2000);
    keyed = key && key(db.get());
    // Opening alone does not read the file. Counting the schema's rows forces the read that
    // triggers the playback and shows whether the key fits.
    Statement read(db.get(), "SELECT count(*) FROM sqlite_schema");
    read.step();
    return;
  } catch (const StorageError& e) {
    if (e.code == errLocked) throw;  // a writer of another process holds the file right now
    // An encrypted file that its key does not read: a wrong password, not a file in need.
    if (keyed && (e.driverCode & 0xFF) == SQLITE_NOTADB) throw StorageError{errAccessDenied};
    std::string reason = e.driverMessage.empty() ? std::string(errorText(e.code)) : e.driverMessage;
    throw StorageError{
        errFileSystem, SQLITE_CANTOPEN,
        "the file needs recovery: the journal of an interrupted write cannot be played back (" + reason + ")"};
  }
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // The old connection is closed before wait_ is replaced, because its busy handler still points
    // at the old object.
    close();
    db_ = other.db_;
    wait_ = std::move(other.wait_);
    layoutRead_ = std::move(other.layoutRead_);
    transactions_ = std::move(other.transactions_);
    other.db_ = nullptr;
  }
  return *this;
}

void Database::close() {
  layoutRead_.reset();  // the statements first
  transactions_.reset();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The statements that begin and end the connection's transactions, each prepared at its first run.
struct TransactionStatements {
  static constexpr std::array<std::string_view, 4> texts{"BEGIN", "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
  std::array<Statement, texts.size()> prepared;
};

// Defined here because the header only declares TransactionStatements, and unique_ptr needs the
// full type to delete it.
Database::Database() = default;

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept
    : db_(other.db_),
      wait_(std::move(other.wait_)),
      layoutRead_(std::move(other.layoutRead_)),
      transactions_(std::move(other.transactions_)) {
  other.db_ = nullptr;
}

void Database::exec(const std::string& sql) {
  const auto& texts = TransactionStatements::texts;
  // Only the exact text matches; "begin" or "COMMIT;" runs through sqlite3_exec like other SQL.
  // The position found is also the slot in prepared, so COMMIT uses slot 2.
  auto found = std::find(texts.begin(), texts.end(), sql);
  if (found == texts.end()) {
    checkSqlite(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_);
    return;
  }
  if (!transactions_) transactions_ = std::make_unique<TransactionStatements>();
  Statement& statement = transactions_->prepared[static_cast<std::size_t>(found - texts.begin())];
  if (!statement) statement = Statement(db_, sql);
  statement.run();
}

void Database::rollback() noexcept {
  // SQLite may already have ended the transaction after a failure, and a ROLLBACK would then be an
  // error itself.
  if (!inTransaction()) return;
  try {
    exec("ROLLBACK");
  } catch (...) {
    // SQLite ends the transaction all the same when the connection closes.
  }
}

// Compiles only the first statement in sql, since the tail is not asked for. The length is passed,
// so the view needs no closing zero.
Statement::Statement(sqlite3* db, std::string_view sql) {
  checkSqlite(
      sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr), db);
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  try {
    checkSqlite(rc, sqlite3_db_handle(stmt_));
  } catch (...) {
    // Reset only after checkSqlite() has copied the message, so that the failed statement does not
    // stay active.
    sqlite3_reset(stmt_);
    throw;
  }
  return false;
}

// sqlite3_reset keeps the bound values, so they are cleared separately and cannot leak into the
// next run. Its result repeats the last step's failure, which step() has already thrown.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::run() {
  try {
    step();
  } catch (...) {
    reset();
    throw;
  }
  reset();
}

void Statement::bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void Statement::bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Statement::bind(int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would store as NULL.
  sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Statement::text(int column) const {
  // The text is fetched before its length, because the fetch may convert the value and so change
  // its byte count. NULL reads as an empty string.
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return data == nullptr ? std::string()
                         : std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

}  // namespace rt
