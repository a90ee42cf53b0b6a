// Internal to runtime/data, for the files of rt::Table (table.cpp, table_opening.cpp,
// table_reading.cpp, table_writing.cpp, table_transactions.cpp) only: what the table keeps behind
// its opaque Storage (its connection, its prepared statements, the files attached to it), the
// statements every table runs, the file's mark of the last id given, and the run every operation
// goes through, which turns a StorageError into the thread's error state (errors.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/read_span.h"
#include "runtime/data/sql_server_table.h"
#include "runtime/data/sqlite_handle.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/table.h"
#include "runtime/sys/file_identity.h"

namespace rt {

// The `_tarvin` entry holding the highest row id the file ever gave: no later add takes it or any
// below it, so a record deleted at one station never has its identity taken by the next one added.
inline constexpr std::string_view lastIdEntry = "last id";
inline constexpr std::int64_t lowestId = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t highestId = std::numeric_limits<std::int64_t>::max();
// The last id an add may give: one below highestId, so that every id has a neighbour above it.
inline constexpr std::int64_t lastIdGivable = highestId - 1;

// The write transactions (streams and logouts) of this process that noted records, by a serial
// each: the Knowns of the records such a transaction gave or wrote carry it while it is open, so
// that once it is undone they are known for what they are.
std::uint64_t newWriteSerial();
void noteWritesUndone(std::uint64_t serial);
bool writesUndone(std::uint64_t serial);

// The ids of each file that transactions of this process gave and then undid: another station may
// give them next, so a position of one of them finds no record in this process (35), and this
// process gives none of them again.
void noteIdsUndone(const FileIdentity& file, std::int64_t first, std::int64_t last);
bool idUndone(const FileIdentity& file, std::int64_t id);
std::int64_t highestIdUndone(const FileIdentity& file);

// The drivers whose tables this class keeps in SQLite; text files have their own class, and
// the SQL database kind its storage of its own (sql_server_table.h).
inline bool storedInSqlite(Driver driver) { return driver != Driver::Ascii && driver != Driver::MsSql; }

// "?,?,?" for n parameters.
inline std::string placeholders(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

// The statements every table runs (Table::statement).
enum class Table::Sql {
  insert,
  update,  // every column, whatever the record's version
  erase,
  byId,
  begin,
  beginRead,
  commit,
  firstRead,    // takes the file's shared lock at the start of a held read
  reserve,      // takes the file's write lock in the open transaction, changing nothing
  lastIds,      // reads the file's highest stored id and its last id given as noted (lastIdEntry)
  raiseLastId,  // writes the file's last id given
};

// The statements a table prepared on one connection, where its file is the schema `file`: its own
// connection and "main", or another table's connection with its file attached there.
struct Table::PreparedStatements {
  PreparedStatements() = default;
  PreparedStatements(Database& db, std::string schema) : on(&db), file(std::move(schema)) {}

  Database* on = nullptr;
  std::string file = "main";
  std::array<Statement, static_cast<std::size_t>(Sql::raiseLastId) + 1> statements;  // by Sql, prepared at first use
  std::map<std::string, Statement> cache;     // reads by key and direction, by their SQL
  std::map<std::size_t, Statement> keyReads;  // reads by a key's value, by key, each prepared once
  // Puts of the columns a record changed, by those columns (see changedUpdate).
  std::map<std::vector<int>, Statement> changedUpdates;
  // The reads of the order last read in, by direction (forward first) and level (from -1), so
  // that reading on in one order finds its statements without making their text again.
  Order readShape;
  std::vector<Statement*> reads[2];

  bool preparedOn(const Database& db, const std::string& name) const { return on == &db && file == name; }
  // Forgets the reads, whose text names the keys' indexes as they were.
  void forgetReads() {
    cache.clear();
    keyReads.clear();
    for (auto& any : reads) any.clear();
    readShape = Order{};
  }
};

struct Table::Storage {
  Database db;                   // the table's own connection
  std::filesystem::path onFile;  // the file it is on; empty for a table in memory
  // A work file's connection from its create, idle, holding no lock, and the file it made: the
  // open that follows takes it over (takeCreatedConnection).
  Database created;
  FileIdentity createdFile;
  // The statements of the connection the table's statements run on: its own, or, while the table
  // is a guest in another table's transaction (transaction.h), that table's with this file attached.
  PreparedStatements prepared{db, "main"};
  // The other connection's: while the table is a guest, those of its own connection; while its
  // file is kept attached to another table's connection (keptBy), those prepared there, so that
  // the next transaction over both prepares nothing again. They end before that attachment does.
  PreparedStatements parked;

  // What a work file copies from the file attached to its connection as "source" (copyFrom), the
  // statement that copies a run of records, and the one that finds the source id a run ends at.
  std::optional<RecordCopy> copy;
  std::string copySql;
  Statement copies;
  Statement copiesEnd;

  // A table of the file on the statements' connection: `"main".records`, `"t1".records`.
  std::string named(std::string_view table) const { return quoteName(prepared.file) + "." + std::string(table); }

  // The files of guests whose transaction ended, left attached to this connection by the name they
  // had there, so that the next transaction over the same tables attaches nothing again. Idle, they
  // hold no lock; they are detached before this connection begins a write of its own (which would
  // take every attached file's lock), and when either table closes.
  std::map<std::string, Table*> kept;
  // The table whose connection keeps this table's file attached so, and the name it has there.
  Table* keptBy = nullptr;
  std::string keptAs;

  void detachKept(const std::string& name) noexcept {
    auto found = kept.find(name);
    if (found == kept.end()) return;
    found->second->storage_->forgetKeeper();
    // `name` may be the entry's own key: the statement is made before the entry goes.
    std::string detach = "DETACH " + quoteName(name);
    kept.erase(found);
    sqlite3_exec(db.get(), detach.c_str(), nullptr, nullptr, nullptr);
  }
  void detachEveryKept() noexcept {
    while (!kept.empty()) detachKept(kept.begin()->first);
  }
  // Ends what this table kept of the connection that keeps its file attached, before the
  // attachment or that connection ends.
  void forgetKeeper() noexcept {
    keptBy = nullptr;
    parked = PreparedStatements{};
  }
  // Ends the attachment that keeps this table's file on another connection, if any.
  void leaveKeeper() noexcept {
    if (keptBy != nullptr) keptBy->storage_->detachKept(keptAs);
  }
};

template <class Operation>
bool Table::onSqlServer(Operation&& operation) {
  if (decl_.driver != Driver::MsSql) return false;
  run([&] {
    if (!sql_) throw StorageError{errFileNotOpen};
    operation(*sql_);
  });
  return true;
}

template <class Operation>
void Table::run(Operation&& operation) {
  releaseDueReads();
  try {
    operation();
    lock_.markWaiting(false);
    clearError();
  } catch (const StorageError& e) {
    lock_.markWaiting(false);
    noteFailure(e);
    if (e.code == errFileSystem) {
      setDriverError(std::to_string(e.driverCode), e.driverMessage);
    } else {
      setError(e.code);
    }
  }
}

}  // namespace rt
