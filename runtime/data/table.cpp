#include "runtime/data/table.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/held_work_files.h"
#include "runtime/data/kept_connections.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/memory_store.h"
#include "runtime/data/open_attempts.h"
#include "runtime/data/position.h"
#include "runtime/data/read_span.h"
#include "runtime/data/row_codec.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/sql_server_table.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/stored_layout.h"
#include "runtime/data/table_cipher.h"
#include "runtime/data/work_files_ahead.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

constexpr std::string_view formatMark = "tarvin table 1";
constexpr std::string_view metaTableSql =
    "CREATE TABLE _tarvin(name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
// The `_tarvin` entry holding the highest row id the file ever gave: no later add takes it or any
// below it, so a record deleted at one station never has its identity taken by the next one added.
constexpr std::string_view lastIdEntry = "last id";
constexpr std::size_t largestBatch = 512;
constexpr std::int64_t lowestId = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t highestId = std::numeric_limits<std::int64_t>::max();

// The owner password as the file keeps it: a 64-bit FNV-1a digest, not the password itself.
std::string ownerDigest(std::string_view owner) {
  if (owner.empty()) return {};
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : std::string("tarvin owner:") + std::string(owner)) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char text[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = "0123456789abcdef"[hash & 0xF];
  text[16] = '\0';
  return text;
}

// The drivers whose tables this class keeps in SQLite; text files have their own class, and
// the SQL database kind its storage of its own (sql_server_table.h).
bool storedInSqlite(Driver driver) { return driver != Driver::Ascii && driver != Driver::MsSql; }

// "?,?,?" for n parameters.
std::string placeholders(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

// A record of the schema with every column cleared.
std::vector<std::byte> blankRecord(const Schema& schema, std::size_t size) {
  std::vector<std::byte> record(size);
  for (const Column& column : schema.columns()) clearColumn(column, record.data());
  return record;
}

// The read of the first record, in the order of key `key`, whose key holds the values bound;
// `records` names the table of rows.
std::string keyReadSql(const Schema& schema, std::size_t key, const std::string& records) {
  std::string sql = "SELECT _id,_v," + allColumnList(schema) + " FROM " + records + " WHERE (" +
                    keyColumnList(schema, key) + ")=(" + placeholders(schema.keys()[key].columns.size()) + ")";
  if (!keyCondition(schema, key).empty()) sql += " AND " + keyCondition(schema, key);
  return sql + " ORDER BY " + keyColumnList(schema, key) + ",_id LIMIT 1";
}

// Puts `value` under the mark `name` through `put`, an insert of a mark and its value.
void putMark(Statement& put, std::string_view name, std::string_view value) {
  put.bind(1, name);
  put.bind(2, value);
  put.step();
  put.reset();
}

// The insert of a mark and its value that replaces any mark of the same name.
Statement markPut(Database& db) { return Statement(db.get(), "INSERT OR REPLACE INTO _tarvin VALUES(?,?)"); }

// Makes the declaration's key indexes.
void makeKeyIndexes(Database& db, const Schema& schema) {
  for (std::size_t k = 0; k < schema.keys().size(); ++k) db.exec(createIndexSql(schema, k));
}

// Marks, through `put` (markPut), what the key indexes are and how they compare.
void markKeys(Statement& put, const Schema& schema) {
  putMark(put, "keys", schema.keySignature());
  putMark(put, "primary", schema.primarySignature());
  putMark(put, "collation", keyCollationMark);
}

// Drops every key index and makes the declaration's; the caller frames it in a transaction.
void rebuildKeys(Database& db, const Schema& schema) {
  std::vector<std::string> old;
  Statement list(db.get(), "SELECT name FROM sqlite_schema WHERE type='index' AND name LIKE 'key%'");
  while (list.step()) old.push_back(list.text(0));
  list = Statement();
  for (const std::string& index : old) db.exec("DROP INDEX " + quoteName(index));
  makeKeyIndexes(db, schema);
  Statement put = markPut(db);
  markKeys(put, schema);
}

// The schema of a new file: its tables and key indexes, then its marks (prepared once the
// schema stands), in one transaction.
void writeSchema(Database& db, const TableDecl& decl, Driver driver, const Schema& schema) {
  db.exec("BEGIN");
  db.exec(std::string(metaTableSql));
  db.exec(createTableSql(schema));
  makeKeyIndexes(db, schema);
  {
    Statement put = markPut(db);
    putMark(put, "format", formatMark);
    putMark(put, "driver", driverName(driver));
    putMark(put, "label", decl.label);
    putMark(put, "options", decl.options);
    putMark(put, "owner", ownerDigest(decl.owner));
    putMark(put, "encrypted", decl.encrypted ? "1" : "0");
    putMark(put, "layout", schema.layoutSignature());
    putMark(put, lastIdEntry, "0");
    markKeys(put, schema);
  }
  db.exec("COMMIT");
}

}  // namespace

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
  raiseLastId,  // writes the file's last id given (lastIdEntry)
};

struct Table::Storage {
  Database db;                   // the table's own connection
  std::filesystem::path onFile;  // the file it is on; empty for a table in memory
  // A work file's connection from its create, idle, holding no lock, and the file it made: the
  // open that follows takes it over (takeCreatedConnection).
  Database created;
  FileIdentity createdFile;
  // The connection the statements below are prepared on, and the schema name the table's file
  // has there: its own connection and "main", or, while the table is a guest in another table's
  // transaction (transaction.h), that table's connection with this file attached.
  Database* on = &db;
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

  // What a work file copies from the file attached to its connection as "source" (copyFrom), the
  // statement that copies a run of records, and the one that finds the source id a run ends at.
  std::optional<RecordCopy> copy;
  std::string copySql;
  Statement copies;
  Statement copiesEnd;

  // A table of the file on the statements' connection: `"main".records`, `"t1".records`.
  std::string named(std::string_view table) const { return quoteName(file) + "." + std::string(table); }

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
    found->second->storage_->keptBy = nullptr;
    // `name` may be the entry's own key: the statement is made before the entry goes.
    std::string detach = "DETACH " + quoteName(name);
    kept.erase(found);
    sqlite3_exec(db.get(), detach.c_str(), nullptr, nullptr, nullptr);
  }
  void detachEveryKept() noexcept {
    while (!kept.empty()) detachKept(kept.begin()->first);
  }
  // Ends the attachment that keeps this table's file on another connection, if any.
  void leaveKeeper() noexcept {
    if (keptBy != nullptr) keptBy->storage_->detachKept(keptAs);
  }
};

std::string_view driverName(Driver driver) {
  switch (driver) {
    case Driver::TopSpeed: return "TOPSPEED";
    case Driver::Btrieve: return "BTRIEVE";
    case Driver::MsSql: return "MSSQL";
    case Driver::Memory: return "MEMORY";
    case Driver::Ascii: return "ASCII";
  }
  return "";
}

Table::Table(const TableDecl& decl, std::byte* record, std::size_t recordSize)
    : decl_(decl), record_(record), schema_(std::make_unique<Schema>(decl)), storage_(std::make_unique<Storage>()) {
  if (recordSize != decl.layout->size) throw std::logic_error("record buffer does not match its declaration");
}

Table::~Table() { close(); }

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

void Table::requireOpen() const {
  if (!storage_->db) throw StorageError{errFileNotOpen};
}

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
  forgetIdsGiven();
}

void Table::requireWritable() const {
  requireOpen();
  if (lostWrites_) throw *lostWrites_;
}

template <class Write>
void Table::writeAlone(Write&& write) {
  if (streaming_ || inTransaction_) {
    write();
    return;
  }
  releaseHeldReads();  // a read this thread holds would keep the write from committing
  // Outside a transaction each write is one of its own, begun as a writer, so that writers of
  // other processes wait for each other in turn instead of failing at an upgrade of their lock.
  if (lock_.othersWaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  storage_->detachEveryKept();
  Statement& begin = statement(Sql::begin);
  begin.run();
  idsGiven_.reset();
  lock_.markWaiting(false);  // its turn came: others need not let it go first any more
  Statement& commit = statement(Sql::commit);
  try {
    write();
    raiseLastId();
    commit.step();
    commit.reset();
  } catch (...) {
    commit.reset();
    connection().rollback();
    forgetIdsGiven();
    throw;
  }
}

// Notes the last id the open transaction gave as the file's last id given, before it commits.
void Table::raiseLastId() {
  if (!idsGiven_) return;
  Statement& raise = statement(Sql::raiseLastId);
  raise.bind(1, idsGiven_->last);
  raise.run();
  idsGiven_.reset();
}

// The transaction that gave ids was undone: they may be given again, so the record added last,
// if it is one of them, is no longer this table's current record.
void Table::forgetIdsGiven() {
  if (idsGiven_ && currentId_ >= idsGiven_->first && currentId_ <= idsGiven_->last) forgetCurrent();
  idsGiven_.reset();
}

const KeyDecl& Table::requireKey(const KeyDecl& key) const {
  if (keyIndex(key) < 0)
    throw std::logic_error("key " + std::string(key.name) + " is not a key of " + std::string(decl_.label));
  return key;
}

int Table::keyIndex(const KeyDecl& key) const {
  const auto& keys = schema_->keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].decl == &key) return static_cast<int>(k);
  }
  return -1;
}

bool Table::isOpen() const { return sql_ || storage_->db; }

std::string Table::name() const { return name_.empty() ? decl_.fileName() : name_; }

std::string_view Table::driver() const { return driverName(decl_.driverFor(name())); }

std::string Table::send(std::string_view) {
  clearError();
  return {};
}

// ---------------------------------------------------------------- opening and creating

void Table::open(int mode) {
  if (isOpen()) {
    setError(errFileAlreadyOpen);
    return;
  }
  if (decl_.driver == Driver::MsSql) {
    name_ = decl_.fileName();
    auto table = std::make_unique<SqlServerTable>(*schema_, record_, sqlOwner(), name_);
    run([&] { table->open(); });
    if (errorCode() == 0) sql_ = std::move(table);
    return;
  }
  run([&] {
    if (!storedInSqlite(decl_.driver)) throw StorageError{errFunctionNotSupported};
    try {
      if (decl_.driver == Driver::Memory) {
        openMemory();
      } else {
        openFile(mode, false);
      }
    } catch (...) {
      close();
      throw;
    }
  });
}

void Table::openFile(int mode, bool forBuild) {
  name_ = decl_.fileName();
  ResolvedPath resolved = resolveExisting(name_);
  if (!resolved) throw StorageError{resolved.error};
  bool writes = (mode & 0x0F) != 0;
  bool created = false;
  if (!OpenAttempts::take(resolved.path, mode, decl_, lock_, storage_->db)) {
    if (int rc = lock_.acquire(resolved.path, mode); rc != 0) throw StorageError{rc};
    created = takeCreatedConnection(resolved.path, writes);
    if (!created) {
      // A read-only connection cannot play back the journal of an interrupted write.
      if (!writes)
        recoverJournal(resolved.path, [&](sqlite3* db) { return keyTableConnection(db, resolved.path, decl_); });
      if (!KeptConnections::take(resolved.path, writes, decl_, storage_->db)) {
        storage_->db =
            Database(resolved.path.string(), writes ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, lockWaitMs);
        keyTableFile(storage_->db.get(), resolved.path, decl_);
      }
    }
  }
  storage_->onFile = resolved.path;
  // The file removed or replaced while it was being opened: the mode holds on another file.
  if (!lock_.guards(resolved.path)) throw StorageError{errLocked};
  if (writes && storage_->db.readOnly()) throw StorageError{errAccessDenied};
  storage_->db.onLockWait([this] {
    lock_.markWaiting(true);
    for (Table* guest : guests_) guest->lock_.markWaiting(true);
  });
  if (created) {
    takeCreatedLayout();
  } else {
    try {
      checkMeta(forBuild);
    } catch (const StorageError& e) {
      // Another layout or other keys: the next declaration tried may open the file as it is.
      if (e.code == errInvalidRecordDeclaration || e.code == errKeysMustBeRebuilt)
        OpenAttempts::keep(resolved.path, mode, decl_, lock_, storage_->db);
      throw;
    }
  }
  if (writes) rebuildIndexesForCollation();
  if (writes) keepLastId();
  if (workFile_ && !created) useWorkFileSettings(storage_->db);
}

// The connection a work file's create made, keyed and set as a work file's, serves the open that
// follows, which holds the file's mode by now, when that open writes: its schema is then read once
// for both. A read-only open closes it and opens the file anew; an open that finds another file
// at the name than the one the create made answers 32.
bool Table::takeCreatedConnection(const std::filesystem::path& file, bool writes) {
  if (!storage_->created) return false;
  Database created = std::move(storage_->created);
  if (!writes) return false;
  // Another file at the name is not this work file, and no run fills a work file it did not make.
  if (identityOf(file) != storage_->createdFile) throw StorageError{errLocked};
  storage_->db = std::move(created);
  return true;
}

// The file the create made from this declaration, its lock held by the connection ever since,
// holds what the declaration makes (writeSchema): nothing need be read to know it.
void Table::takeCreatedLayout() {
  collationMark_ = keyCollationMark;
  keepsLastId_ = true;
}

void Table::useAsWorkFile() { workFile_ = true; }

// The journal in memory, no wait for the disk, and a page cache that holds the unique keys. The
// connection keeps its lock on the file, once taken, until it closes: nobody else opens a work file,
// so its transactions need not take the file's locks again nor look for a journal each time.
void Table::useWorkFileSettings(Database& db) const {
  db.exec("PRAGMA locking_mode=EXCLUSIVE");
  db.exec("PRAGMA journal_mode=MEMORY");
  db.exec("PRAGMA synchronous=OFF");
  db.exec("PRAGMA cache_size=-" + std::to_string(workFileCacheBytes / 1024));
}

void Table::openMemory() {
  name_ = decl_.fileName();
  std::string uri = MemoryStore::instance().uri(name_);
  if (uri.empty()) throw StorageError{errFileNotFound};
  storage_->db = Database(uri, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, lockWaitMs);
  checkMeta(false);
}

// Classifies the file against the declaration; throws the open's error number. What it reads, it
// reads in one read transaction: one shared lock and one state of the file for all of it.
void Table::checkMeta(bool forBuild) {
  Database& db = storage_->db;
  db.exec("BEGIN");
  try {
    classifyFile(forBuild);
    db.exec("COMMIT");
  } catch (...) {
    db.rollback();
    throw;
  }
}

void Table::classifyFile(bool forBuild) {
  const StoredLayout* stored = nullptr;
  try {
    stored = &storedLayoutOf(storage_->db);
  } catch (const StorageError& e) {
    if (e.code == errLocked) throw;
    throw StorageError{errInvalidDataFile};
  }
  if (stored->mark("format") != formatMark || stored->mark("driver") != driverName(decl_.driverFor(name_)))
    throw StorageError{errInvalidDataFile};
  // A file with an owner opens only with its password; a file without one opens whatever the
  // declaration gives, so the layout decides (an old set without a password under a current
  // layout with one reads as another layout, not as a refusal).
  std::string owner = stored->mark("owner");
  if (!owner.empty() && owner != ownerDigest(decl_.owner)) throw StorageError{errAccessDenied};
  std::size_t expected = schema_->columns().size() + (schema_->hasMemo() ? 1 : 0) + 2;
  if (stored->mark("layout") != schema_->layoutSignature() || stored->columns.size() != expected) {
    throw StorageError{errInvalidRecordDeclaration};
  }
  schema_->useColumnNames({stored->columns.begin() + 2, stored->columns.end()});  // past _id and _v
  collationMark_ = stored->mark("collation");
  keepsLastId_ = stored->marks.count(std::string(lastIdEntry)) != 0;
  // Files written before the primary keys were kept name none: their keys match as before.
  auto primary = stored->marks.find("primary");
  bool primaryMatches = primary == stored->marks.end() || primary->second == schema_->primarySignature();
  bool keysMatch = checkStoredObjects(*stored) && stored->mark("keys") == schema_->keySignature() && primaryMatches;
  if (!forBuild && !keysMatch) throw StorageError{errKeysMustBeRebuilt};
}

// Checks the file holds exactly the tables the declaration makes, no trigger and no view, which
// could change records behind the run-time's back; throws 47 when not. Answers whether the key
// indexes are exactly the declaration's.
bool Table::checkStoredObjects(const StoredLayout& stored) const {
  std::map<std::string, std::string> expectedIndexes;
  for (std::size_t k = 0; k < schema_->keys().size(); ++k) expectedIndexes[indexName(k)] = createIndexSql(*schema_, k);
  std::map<std::string, std::string> indexes;
  for (const StoredLayout::Object& object : stored.objects) {
    bool known = (object.type == "table" && object.name == "_tarvin" && object.sql == metaTableSql) ||
                 (object.type == "table" && object.name == "records" && object.sql == createTableSql(*schema_)) ||
                 (object.type == "index" && object.name.rfind("key", 0) == 0);
    if (!known) throw StorageError{errInvalidRecordDeclaration};
    if (object.type == "index") indexes[object.name] = object.sql;
  }
  return indexes == expectedIndexes;
}

// Rebuilds the key indexes of a file whose indexes were built under another text comparison.
void Table::rebuildIndexesForCollation() {
  if (collationMark_ == keyCollationMark) return;
  storage_->db.exec("BEGIN IMMEDIATE");
  try {
    storage_->db.exec("REINDEX NOCASE");
    Statement put = markPut(storage_->db);
    putMark(put, "collation", keyCollationMark);
    storage_->db.exec("COMMIT");
  } catch (...) {
    storage_->db.rollback();
    throw;
  }
  collationMark_ = keyCollationMark;
}

// A file written before the last id was kept has its highest row id noted as the last given, so
// that from now on no add takes the id of a record deleted at any station. Another station's
// first open may note it at the same time: the first note stands.
void Table::keepLastId() {
  if (keepsLastId_) return;
  storage_->db.exec("BEGIN IMMEDIATE");
  try {
    storage_->db.exec("INSERT OR IGNORE INTO _tarvin SELECT '" + std::string(lastIdEntry) +
                      "', ifnull(max(_id),0) FROM records");
    storage_->db.exec("COMMIT");
  } catch (...) {
    storage_->db.rollback();
    throw;
  }
  keepsLastId_ = true;
}

// The text of a statement every table runs, on the file as the statements' connection names it.
std::string Table::sqlOf(Sql which) const {
  const Schema& s = *schema_;
  std::string records = storage_->named("records");
  std::size_t count = s.columns().size() + (s.hasMemo() ? 1 : 0);
  std::string idParam = "?" + std::to_string(count + 1);
  switch (which) {
    case Sql::insert: {
      // The id is the one after the last the transaction gave, bound; the first add of a
      // transaction binds none and takes the one after both the file's last id given and its
      // highest row id.
      std::string lastId = "ifnull((SELECT CAST(value AS INTEGER) FROM " + storage_->named("_tarvin") +
                           " WHERE name='" + std::string(lastIdEntry) + "'),0)";
      return "INSERT INTO " + records + "(" + allColumnList(s) + ",_id) VALUES(" + placeholders(count) + ",coalesce(" +
             idParam + ",max(ifnull((SELECT max(_id) FROM " + records + "),0)," + lastId + ")+1))";
    }
    case Sql::update: {
      std::string sets;
      for (const Column& column : s.columns()) sets += quoteName(column.name) + "=?,";
      if (s.hasMemo()) sets += quoteName(s.memoColumn()) + "=?,";
      return "UPDATE " + records + " SET " + sets + "_v=_v+1 WHERE _id=" + idParam + " RETURNING _v";
    }
    case Sql::erase: return "DELETE FROM " + records + " WHERE _id=?";
    case Sql::byId: return "SELECT _id,_v," + allColumnList(s) + " FROM " + records + " WHERE _id=?";
    case Sql::begin: return "BEGIN IMMEDIATE";
    case Sql::beginRead: return "BEGIN";
    case Sql::commit: return "COMMIT";
    case Sql::firstRead: return "SELECT 1 FROM " + records + " LIMIT 1";
    case Sql::raiseLastId:
      return "INSERT OR REPLACE INTO " + storage_->named("_tarvin") + " VALUES('" + std::string(lastIdEntry) + "',?)";
  }
  throw std::logic_error("no such statement");
}

// A statement every table runs, prepared on the connection the table's statements run on at its
// first use since the table opened or moved (prepareOn): a guest of a transaction prepares only
// what it runs there.
Statement& Table::statement(Sql which) {
  Statement& prepared = storage_->statements[static_cast<std::size_t>(which)];
  if (!prepared) prepared = Statement(connection().get(), sqlOf(which));
  return prepared;
}

Database& Table::connection() const { return *storage_->on; }

// Moves the table's statements to `db`, where its file is the schema `file`: those prepared
// before end, and each is prepared there at its next use.
void Table::prepareOn(Database& db, std::string file) {
  for (Statement& prepared : storage_->statements) prepared = Statement();
  storage_->cache.clear();
  storage_->keyReads.clear();
  storage_->changedUpdates.clear();
  for (auto& reads : storage_->reads) reads.clear();
  storage_->readShape = Order{};
  storage_->on = &db;
  storage_->file = std::move(file);
}

void Table::close() {
  sql_.reset();
  if (!storage_->db) {
    if (storage_->created) storage_ = std::make_unique<Storage>();  // a work file created, never opened
    lock_.release();
    return;
  }
  leaveSharedConnection();
  try {
    if (streaming_) {
      commitStream();
    } else if (inTransaction_) {
      storage_->db.exec("ROLLBACK");
    }
  } catch (const StorageError&) {
    // The connection closes all the same; SQLite rolls back what was not committed.
  }
  storage_->leaveKeeper();
  for (auto& [name, guest] : storage_->kept) guest->storage_->keptBy = nullptr;  // they end with the connection
  Database db = std::move(storage_->db);
  bool keepable = !workFile_ && storage_->kept.empty() && !storage_->onFile.empty();
  std::filesystem::path onFile = std::move(storage_->onFile);
  storage_ = std::make_unique<Storage>();  // the statements end before their connection
  if (keepable) KeptConnections::keep(onFile, !db.readOnly(), decl_, lock_, db);
  db.close();
  lock_.release();  // after the connection: see share_lock.h
  streaming_ = inTransaction_ = false;
  readHeld_ = false;
  lostWrites_.reset();
  order_ = Order{};
  bound_ = Bound{};
  boundAtCurrent_ = false;
  batch_ = Batch{};
  currentId_ = 0;
  watchArmed_ = false;
  watchedId_ = 0;
  idsGiven_.reset();
  keepsLastId_ = false;
  schema_ = std::make_unique<Schema>(decl_);
}

ShareLock Table::closeHoldingMode() {
  ShareLock mode = std::move(lock_);
  close();
  return mode;
}

void Table::create() {
  if (isOpen()) {
    setError(errFileAlreadyOpen);
    return;
  }
  if (decl_.driver == Driver::MsSql) {
    name_ = decl_.fileName();
    run([&] { SqlServerTable(*schema_, record_, sqlOwner(), name_).create(); });
    return;
  }
  run([&] {
    if (!storedInSqlite(decl_.driver)) throw StorageError{errFunctionNotSupported};
    if (storage_->created) storage_ = std::make_unique<Storage>();  // created before, never opened
    if (decl_.driver == Driver::Memory) {
      createMemory();
    } else {
      createFile();
    }
  });
}

// Writes the new file beside its target and renames it into place, so a failed create leaves
// any earlier file as it was.
void Table::createFile() {
  name_ = decl_.fileName();
  ResolvedPath target = resolveForCreate(name_);
  if (!target) throw StorageError{target.error};
  ShareLock exclusive;
  if (int rc = exclusive.acquire(target.path, accessExclusive); rc != 0 && rc != errFileNotFound)
    throw StorageError{rc};
  std::filesystem::path temporary = target.path;
  temporary += "." + std::to_string(::getpid()) + ".new";
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  // A work file is held by this process from before it takes its name (held_work_files.h).
  auto discard = [&] {
    storage_->created.close();
    FileIdentity made = identityOf(temporary);
    std::filesystem::remove(temporary, ignored);
    HeldWorkFiles::letGo(made);
  };
  try {
    // A work file's journal stays in memory: its connection goes on after the rename.
    if (workFile_) {
      if (!WorkFilesAhead::take(decl_, target.path, temporary, storage_->created)) {
        if (!HeldWorkFiles::create(temporary)) throw StorageError{errAccessDenied};
        storage_->created = buildFile(temporary);
      }
      storage_->createdFile = identityOf(temporary);
    } else {
      buildFile(temporary);
    }
  } catch (...) {
    discard();
    throw;
  }
  // A journal left by the file being replaced must not be played back into the new one; beside
  // another run's work file, which keeps its name, nothing is touched.
  std::filesystem::path journal = target.path;
  journal += "-journal";
  if (workFile_) {
    if (int code = HeldWorkFiles::giveName(temporary, target.path); code != 0) {
      discard();
      throw StorageError{code};
    }
    std::filesystem::remove(journal, ignored);
    return;
  }
  std::filesystem::remove(journal, ignored);
  std::error_code renamed;
  std::filesystem::rename(temporary, target.path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    throw StorageError{errFileSystem, renamed.value(), renamed.message()};
  }
}

Database Table::buildFile(const std::filesystem::path& file) const {
  Database db(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, lockWaitMs);
  keyNewTableFile(db.get(), decl_);
  if (workFile_) useWorkFileSettings(db);
  writeSchema(db, decl_, decl_.driverFor(name_), *schema_);
  return db;
}

void Table::createAhead(std::string_view name) {
  if (isOpen() || !workFile_ || decl_.driver == Driver::Memory || !storedInSqlite(decl_.driver)) return;
  name_ = name;
  ResolvedPath target = resolveForCreate(name_);
  if (!target) return;
  std::filesystem::path file = WorkFilesAhead::fileFor(decl_, target.path);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (!HeldWorkFiles::create(file)) return;
  try {
    WorkFilesAhead::keep(decl_, target.path, file, buildFile(file));
  } catch (...) {
    FileIdentity made = identityOf(file);
    std::filesystem::remove(file, ignored);
    HeldWorkFiles::letGo(made);
  }
}

void Table::createMemory() {
  name_ = decl_.fileName();
  Database db(MemoryStore::instance().create(name_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, lockWaitMs);
  writeSchema(db, decl_, decl_.driver, *schema_);
}

void Table::build() {
  run([&] {
    bool wasOpen = static_cast<bool>(storage_->db);
    if (!wasOpen) {
      if (decl_.driver == Driver::Memory) throw StorageError{errFunctionNotSupported};
      try {
        openFile(accessExclusive, true);
      } catch (...) {
        close();
        throw;
      }
    }
    try {
      releaseHeldReads();
      storage_->detachEveryKept();
      storage_->db.exec("BEGIN IMMEDIATE");
      try {
        rebuildKeys(storage_->db, *schema_);
        storage_->db.exec("COMMIT");
      } catch (...) {
        storage_->db.rollback();
        throw;
      }
      collationMark_ = keyCollationMark;
    } catch (...) {
      if (!wasOpen) close();
      throw;
    }
    storage_->cache.clear();
    for (auto& reads : storage_->reads) reads.clear();
    storage_->keyReads.clear();
    if (!wasOpen) close();
  });
}

// ---------------------------------------------------------------- positioning and reading

void Table::invalidateReads() {
  if (boundAtCurrent_ && currentId_ != 0) {
    bound_ = boundAtCurrent();
    boundAtCurrent_ = false;
  }
  batch_.clear();
}

std::vector<ColumnValue> Table::columnValues(const std::vector<int>& columns, const std::byte* record) const {
  std::vector<ColumnValue> values;
  for (int c : columns) values.push_back(columnValue(schema_->columns()[static_cast<std::size_t>(c)], record));
  return values;
}

std::vector<ColumnValue> Table::keyValues(int key, const std::byte* record) const {
  return columnValues(schema_->keys()[static_cast<std::size_t>(key)].columns, record);
}

std::vector<ColumnValue> Table::orderValues(const std::byte* record) const {
  return columnValues(order_.columns, record);
}

Table::Bound Table::boundAtCurrent() const {
  return Bound{false, orderValues(currentImage_.data()), currentId_, currentId_};
}

Table::Order Table::keyOrder(int key) const {
  Order order;
  order.key = key;
  if (key < 0) return order;
  auto k = static_cast<std::size_t>(key);
  order.columns = schema_->keys()[k].columns;
  order.descending.assign(order.columns.size(), false);
  return order;
}

void Table::setOrder(int key) {
  batch_.clear();
  boundAtCurrent_ = false;
  // Already in the key's order (a view's, say): only its filter, read-ahead and fields are left
  // to drop, so that the table's own reads are whole again.
  bool inKeyOrder = key >= 0 && order_.key == key &&
                    order_.columns == schema_->keys()[static_cast<std::size_t>(key)].columns &&
                    std::find(order_.descending.begin(), order_.descending.end(), true) == order_.descending.end();
  if (!inKeyOrder) order_ = keyOrder(key);
  order_.filter.clear();
  order_.readAhead = 0;
  order_.fields.clear();
}

void Table::useOrder(const Order& order, bool keepPlace) {
  if (boundAtCurrent_ && currentId_ != 0) bound_ = boundAtCurrent();
  boundAtCurrent_ = false;
  batch_.clear();
  bool samePlace = keepPlace && order.columns == order_.columns && order.descending == order_.descending;
  if (!samePlace) bound_ = Bound{};
  order_ = order;
}

// The current record's position among the given columns' values.
std::string Table::positionIn(const std::vector<int>& columns) const {
  PositionWriter writer(currentId_);
  for (int c : columns) writer.add(columnValue(schema_->columns()[static_cast<std::size_t>(c)], currentImage_.data()));
  return std::move(writer).finish();
}

std::string Table::orderPosition() const {
  if (currentId_ == 0) return {};
  return positionIn(order_.columns);
}

void Table::resetOrder(std::string_view position) {
  run([&] {
    requireOpen();
    auto decoded = decodePosition(position);
    if (!decoded || decoded->values.size() != order_.columns.size()) throw StorageError{errRecordNotFound};
    batch_.clear();
    boundAtCurrent_ = false;
    bound_ = Bound{false, std::move(decoded->values), decoded->id - 1, decoded->id + 1};
  });
}

void Table::set() {
  if (onSqlServer([](SqlServerTable& table) { table.set(-1); })) return;
  run([&] {
    requireOpen();
    setOrder(-1);
    bound_ = Bound{};
  });
}

void Table::set(const KeyDecl& key) {
  if (onSqlServer([&](SqlServerTable& table) { table.set(keyIndex(requireKey(key))); })) return;
  run([&] {
    requireOpen();
    setOrder(keyIndex(requireKey(key)));
    bound_ = Bound{};
  });
}

void Table::setAt(const KeyDecl& key) {
  run([&] {
    requireOpen();
    setOrder(keyIndex(requireKey(key)));
    bound_ = Bound{false, orderValues(record_), lowestId, highestId};
  });
}

void Table::reset(std::string_view position) {
  run([&] {
    requireOpen();
    auto decoded = decodePosition(position);
    if (!decoded || !decoded->values.empty()) throw StorageError{errRecordNotFound};
    setOrder(-1);
    bound_ = Bound{false, {}, decoded->id - 1, decoded->id + 1};
  });
}

void Table::reset(const KeyDecl& key, std::string_view position) {
  run([&] {
    requireOpen();
    int k = keyIndex(requireKey(key));
    auto decoded = decodePosition(position);
    if (!decoded || decoded->values.size() != schema_->keys()[static_cast<std::size_t>(k)].columns.size()) {
      throw StorageError{errRecordNotFound};
    }
    setOrder(k);
    bound_ = Bound{false, std::move(decoded->values), decoded->id - 1, decoded->id + 1};
  });
}

std::string Table::position() const {
  if (currentId_ == 0) return {};
  return encodePosition(Position{{}, currentId_});
}

std::string Table::position(const KeyDecl& key) const {
  if (currentId_ == 0 || currentPartial_) return {};
  return positionIn(schema_->keys()[static_cast<std::size_t>(keyIndex(requireKey(key)))].columns);
}

void Table::next() {
  if (onSqlServer([](SqlServerTable& table) { table.next(); })) return;
  run([&] { read(1); });
}

void Table::previous() {
  run([&] { read(-1); });
}

void Table::read(int direction) {
  requireOpen();
  if (watchArmed_ || batch_.direction != direction || batch_.next >= batch_.size) fillBatch(direction);
  if (batch_.next >= batch_.size) throw StorageError{errRecordNotAvailable};
  takeFromBatch();
}

// The rows after (or before) a bound in the current order, as one level of a lexicographic
// walk: the first `level` order columns equal to the bound's and the next one beyond it, or, at
// the level of every column, all equal and the id beyond. Each level is one index seek when a
// key serves the order, so a read costs O(log n) however many records share a value. Level -1
// reads from the order's start. Parameters: the filter's values, the level's, the limit.
// Where the last two levels join (joinsLastLevels), the level of the last column reads from the
// bound's value of it on, the record that holds all of the bound's values included (fetchInto
// passes it over unless its id lies beyond the bound's), and the level of every column is not
// read.
std::string Table::readSql(int direction, int level) const {
  const Schema& s = *schema_;
  const std::vector<int>& columns = order_.columns;
  auto name = [&](std::size_t i) { return quoteName(s.columns()[static_cast<std::size_t>(columns[i])].name); };
  auto rising = [&](std::size_t i) { return order_.descending[i] == (direction < 0); };
  std::vector<std::string> conditions;
  if (order_.key >= 0) {
    std::string keyRows = keyCondition(s, static_cast<std::size_t>(order_.key));
    if (!keyRows.empty()) conditions.push_back(std::move(keyRows));
  }
  for (const Comparison& comparison : order_.filter) {
    conditions.push_back(quoteName(s.columns()[static_cast<std::size_t>(comparison.column)].name) +
                         comparisonSql(comparison.op) + "?");
  }
  if (level >= 0) {
    auto equal = static_cast<std::size_t>(level);
    for (std::size_t i = 0; i < equal; ++i) conditions.push_back(name(i) + "=?");
    if (equal == columns.size()) {
      conditions.push_back(std::string("_id") + (direction > 0 ? ">?" : "<?"));
    } else if (equal + 1 == columns.size() && joinsLastLevels()) {
      conditions.push_back(name(equal) + (direction > 0 ? ">=?" : "<=?"));
    } else {
      conditions.push_back(name(equal) + (rising(equal) ? ">?" : "<?"));
    }
  }
  std::vector<int> read = columnsRead();
  std::string sql = "SELECT _id,_v," + (read.empty() ? allColumnList(s) : columnList(s, read)) + " FROM " +
                    storage_->named("records");
  for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  sql += " ORDER BY ";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += name(i) + (rising(i) ? "," : " DESC,");
  return sql + "_id" + (direction > 0 ? "" : " DESC") + " LIMIT ?";
}

// True when the order reads through a unique key: at most one record holds all of a bound's
// values, so the level of the last column can read it too and decide by its id, in the same seek
// as the records beyond; with a key that allows duplicates that would read every duplicate.
bool Table::joinsLastLevels() const {
  return order_.key >= 0 && !order_.columns.empty() && !order_.descending.back() &&
         schema_->keys()[static_cast<std::size_t>(order_.key)].decl->unique();
}

std::vector<int> Table::columnsRead() const {
  if (order_.fields.empty()) return {};
  std::vector<int> columns = order_.fields;
  columns.insert(columns.end(), order_.columns.begin(), order_.columns.end());
  for (const Comparison& comparison : order_.filter) columns.push_back(comparison.column);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

// The filter's values, with room for `more` after them.
std::vector<ColumnValue> Table::filterValues(std::size_t more) const {
  std::vector<ColumnValue> values;
  values.reserve(order_.filter.size() + more);
  for (const Comparison& comparison : order_.filter) values.push_back(comparison.value);
  return values;
}

// True when two orders read with the same statements: the same key, columns, directions, fields
// read and filter comparisons, whatever the filter's values.
bool Table::sameShape(const Order& a, const Order& b) {
  if (a.key != b.key || a.columns != b.columns || a.descending != b.descending || a.fields != b.fields ||
      a.filter.size() != b.filter.size())
    return false;
  for (std::size_t i = 0; i < a.filter.size(); ++i) {
    if (a.filter[i].column != b.filter[i].column || a.filter[i].op != b.filter[i].op) return false;
  }
  return true;
}

Statement& Table::readStatement(int direction, int level) {
  auto& reads = storage_->reads[direction > 0 ? 0 : 1];
  if (!sameShape(storage_->readShape, order_)) {
    storage_->readShape = order_;
    for (auto& any : storage_->reads) any.clear();
  }
  reads.resize(order_.columns.size() + 2, nullptr);
  Statement*& read = reads[static_cast<std::size_t>(level + 1)];
  if (read == nullptr) read = &cached(readSql(direction, level));
  return *read;
}

Statement& Table::cached(const std::string& sql) {
  auto found = storage_->cache.find(sql);
  if (found == storage_->cache.end()) found = storage_->cache.emplace(sql, Statement(connection().get(), sql)).first;
  return found->second;
}

void Table::holdRead() {
  if (readsKept_ == 0 || !storage_->db) return;
  releaseDueReads();
  ReadSpan::holdReads();
}

// Begins a span's held read without waiting for a lock; false when a writer holds the file. A
// table whose stream or transaction is open reads in its own.
bool Table::beginHeldRead() {
  if (!storage_->db || readHeld_ || connection().inTransaction()) return true;
  Database& db = connection();
  db.setBusyTimeout(0);
  Statement* beginRead = nullptr;
  try {
    beginRead = &statement(Sql::beginRead);
    Statement& firstRead = statement(Sql::firstRead);
    beginRead->step();
    beginRead->reset();
    firstRead.step();  // takes the shared lock now, with the other tables of the span
    firstRead.reset();
  } catch (const StorageError& e) {
    if (beginRead != nullptr) beginRead->reset();
    db.rollback();
    db.setBusyTimeout(lockWaitMs);
    // A file that cannot be read holds nothing: its own reads tell why, the span's others go on.
    return e.code != errLocked;
  }
  db.setBusyTimeout(lockWaitMs);
  readHeld_ = true;
  return true;
}

void Table::endHeldRead() noexcept {
  if (!readHeld_) return;
  readHeld_ = false;
  try {
    Statement& commit = statement(Sql::commit);
    commit.run();
  } catch (...) {
    connection().rollback();
  }
}

// Runs the reads in one read transaction unless one is open already: their statements then take
// the file's shared lock once between them, and all read one state of the file. The lock is given
// up before this returns, so writers of other instances never wait on a reader between calls.
template <class Read>
void Table::readAsOne(Read&& read) {
  if (connection().inTransaction()) {
    read();
    return;
  }
  Statement& beginRead = statement(Sql::beginRead);
  beginRead.step();
  beginRead.reset();
  Statement& commit = statement(Sql::commit);
  try {
    read();
    commit.step();
    commit.reset();
  } catch (...) {
    commit.reset();
    connection().rollback();
    throw;
  }
}

void Table::fillBatch(int direction) {
  holdRead();
  if (boundAtCurrent_) {
    bound_ = boundAtCurrent();
    boundAtCurrent_ = false;
  }
  // Consecutive reads one way fetch more rows at a time; a watched read fetches just its row.
  std::size_t size = batch_.direction == direction ? std::min(batch_.size * 4, largestBatch) : 1;
  if (order_.readAhead > 0) size = order_.readAhead;
  if (watchArmed_ || size == 0) size = 1;
  // A batch holds at most about a megabyte of records.
  size = std::min(size, std::max<std::size_t>(1, (1 << 20) / decl_.layout->size));
  // Reading on takes over the room of the batch read to its end, so the buffer is allocated
  // again only to grow; should the new batch fail, the table stays as it was.
  Batch batch;
  if (batch_.next >= batch_.size) batch.records.swap(batch_.records);
  batch.direction = direction;
  batch.partial = !order_.fields.empty();
  batch.records.resize(size * decl_.layout->size);  // every row read overwrites its own bytes
  batch.ids.reserve(size);
  batch.versions.reserve(size);
  if (bound_.atStart) {
    fetchInto(batch, size, readStatement(direction, -1), filterValues(0), false);
  } else {
    int top = static_cast<int>(bound_.values.size());
    bool joined = joinsLastLevels();
    int first = joined ? top - 1 : top;
    auto readLevels = [&] {
      for (int level = first; level >= 0 && batch.size < size; --level) {
        std::vector<ColumnValue> values = filterValues(static_cast<std::size_t>(level) + 1);
        values.insert(values.end(), bound_.values.begin(), bound_.values.begin() + level);
        if (level < top) {
          values.push_back(bound_.values[static_cast<std::size_t>(level)]);
        } else {
          values.emplace_back(direction > 0 ? bound_.nextAfter : bound_.prevBefore);
        }
        fetchInto(batch, size, readStatement(direction, level), values, joined && level == first);
      }
    };
    // One statement reads one state of the file by itself; several share a read transaction.
    first == 0 ? readLevels() : readAsOne(readLevels);
  }
  requireProgress(batch);
  batch_ = std::move(batch);
}

// A damaged index can answer rows that do not lie beyond the bound, and reading on would then go
// round in circles: each row read must stand beyond the one before it in the order, else 36.
void Table::requireProgress(const Batch& batch) const {
  std::size_t recordSize = decl_.layout->size;
  for (std::size_t row = 0; row < batch.size; ++row) {
    const std::byte* record = batch.records.data() + row * recordSize;
    std::optional<int> order;
    if (row > 0) {
      order = compareRecordsInOrder(record, batch.ids[row], record - recordSize, batch.ids[row - 1]);
    } else if (!bound_.atStart) {
      order = compareInOrder(orderValues(record), batch.ids[row], bound_.values,
                             batch.direction > 0 ? bound_.nextAfter : bound_.prevBefore);
    }
    if (order && *order * batch.direction <= 0) throw StorageError{errInvalidDataFile};
  }
}

// Where one record image stands against another in the current order: negative before, positive after.
int Table::compareRecordsInOrder(const std::byte* record, std::int64_t id, const std::byte* other,
                                 std::int64_t otherId) const {
  for (std::size_t i = 0; i < order_.columns.size(); ++i) {
    int order = compareColumn(schema_->columns()[static_cast<std::size_t>(order_.columns[i])], record, other);
    if (order != 0) return order_.descending[i] ? -order : order;
  }
  return id < otherId ? -1 : id > otherId ? 1 : 0;
}

// Where one row stands against another in the current order: negative before, positive after;
// nothing when their values are of kinds the order does not compare (a position from outside).
std::optional<int> Table::compareInOrder(const std::vector<ColumnValue>& values, std::int64_t id,
                                         const std::vector<ColumnValue>& other, std::int64_t otherId) const {
  for (std::size_t i = 0; i < values.size() && i < other.size(); ++i) {
    if (values[i].index() != other[i].index()) return std::nullopt;
    int order = 0;
    if (const auto* text = std::get_if<std::string>(&values[i])) {
      order = compareFolded(*text, std::get<std::string>(other[i]));
    } else {
      order = values[i] < other[i] ? -1 : other[i] < values[i] ? 1 : 0;
    }
    if (order != 0) return order_.descending[i] ? -order : order;
  }
  return id < otherId ? -1 : id > otherId ? 1 : 0;
}

// Appends the statement's rows to the batch, up to `size` rows in all. With `mayHoldBound` the
// statement's first row may be the record holding the bound's values, which counts only when its
// id lies beyond the bound's: the statement reads one row more for it.
void Table::fetchInto(Batch& batch, std::size_t size, Statement& statement, const std::vector<ColumnValue>& values,
                      bool mayHoldBound) {
  int index = 1;
  for (const ColumnValue& value : values) bindValue(statement, index++, value);
  statement.bind(index, static_cast<std::int64_t>(size - batch.size + (mayHoldBound ? 1 : 0)));
  std::size_t recordSize = decl_.layout->size;
  std::vector<int> columns = columnsRead();
  std::vector<std::byte> blank = columns.empty() ? std::vector<std::byte>() : blankRecord(*schema_, recordSize);
  bool firstRow = true;
  try {
    while (batch.size < size && statement.step()) {
      std::byte* at = batch.records.data() + batch.size * recordSize;
      std::string* memo = nullptr;
      if (!columns.empty()) {
        std::copy(blank.begin(), blank.end(), at);
        readColumns(statement, 2, *schema_, columns, at);
      } else {
        memo = schema_->hasMemo() ? &batch.memos.emplace_back() : nullptr;
        readRecord(statement, 2, *schema_, at, memo);  // the columns cover every byte
      }
      std::int64_t id = statement.integer(0);
      if (std::exchange(firstRow, false) && mayHoldBound && !beyondBound(at, id, batch.direction)) {
        if (memo != nullptr) batch.memos.pop_back();
        continue;
      }
      batch.ids.push_back(id);
      batch.versions.push_back(statement.integer(1));
      ++batch.size;
    }
  } catch (...) {
    statement.reset();
    throw;
  }
  statement.reset();
}

// True when the record lies beyond the bound in the reading direction (or cannot be compared
// with it, as a position from outside may not be).
bool Table::beyondBound(const std::byte* record, std::int64_t id, int direction) const {
  std::optional<int> order =
      compareInOrder(orderValues(record), id, bound_.values, direction > 0 ? bound_.nextAfter : bound_.prevBefore);
  return !order || *order * direction > 0;
}

void Table::takeFromBatch() {
  std::size_t recordSize = decl_.layout->size;
  const std::byte* at = batch_.records.data() + batch_.next * recordSize;
  std::memcpy(record_, at, recordSize);
  if (schema_->hasMemo()) memo = batch_.partial ? std::string() : batch_.memos[batch_.next];
  takeRow(batch_.ids[batch_.next], batch_.versions[batch_.next]);
  currentPartial_ = batch_.partial;
  ++batch_.next;
}

void Table::takeRow(std::int64_t id, std::int64_t version) {
  currentId_ = id;
  currentVersion_ = version;
  currentImage_.assign(record_, record_ + decl_.layout->size);
  currentPartial_ = false;
  boundAtCurrent_ = true;
  if (watchArmed_) {
    watchedId_ = id;
    watchedVersion_ = version;
    watchArmed_ = false;
  }
}

bool Table::fetchOne(Statement& statement) {
  bool found = false;
  try {
    if (statement.step()) {
      std::int64_t id = statement.integer(0);
      std::int64_t version = statement.integer(1);
      readRecord(statement, 2, *schema_, record_, schema_->hasMemo() ? &memo : nullptr);
      batch_.clear();
      takeRow(id, version);
      found = true;
    }
  } catch (...) {
    statement.reset();
    throw;
  }
  statement.reset();
  return found;
}

void Table::get(const KeyDecl& key) {
  if (onSqlServer([&](SqlServerTable& table) { table.get(keyIndex(requireKey(key))); })) return;
  run([&] {
    requireOpen();
    readByKeyValue(keyIndex(requireKey(key)));
  });
}

void Table::readByKeyValue(int key) {
  auto k = static_cast<std::size_t>(key);
  std::vector<ColumnValue> values = keyValues(key, record_);
  if (schema_->keys()[k].decl->optional() && std::all_of(values.begin(), values.end(), isEmptyValue)) {
    throw StorageError{errRecordNotFound};
  }
  holdRead();
  Statement& statement = storage_->keyReads[k];
  if (!statement.get()) statement = Statement(connection().get(), keyReadSql(*schema_, k, storage_->named("records")));
  for (std::size_t i = 0; i < values.size(); ++i) bindValue(statement, static_cast<int>(i + 1), values[i]);
  if (!fetchOne(statement)) throw StorageError{errRecordNotFound};
  order_ = keyOrder(key);
}

void Table::readById(std::int64_t id) {
  holdRead();
  Statement& byId = statement(Sql::byId);
  byId.bind(1, id);
  if (!fetchOne(byId)) throw StorageError{errRecordNotFound};
}

void Table::reget(std::string_view position) {
  run([&] {
    requireOpen();
    auto decoded = decodePosition(position);
    if (!decoded) throw StorageError{errRecordNotFound};
    readById(decoded->id);
    order_ = keyOrder(-1);
  });
  if (errorCode() != 0) forgetCurrent();
}

void Table::reget(const KeyDecl& key, std::string_view position) {
  run([&] {
    requireOpen();
    int k = keyIndex(requireKey(key));
    auto decoded = decodePosition(position);
    if (!decoded) throw StorageError{errRecordNotFound};
    readById(decoded->id);
    order_ = keyOrder(k);
  });
  if (errorCode() != 0) forgetCurrent();
}

std::optional<Table::Known> Table::known() const {
  if (currentId_ == 0 || currentPartial_) return std::nullopt;
  return Known{currentId_, currentVersion_, currentImage_};
}

void Table::recall(const Known& known) {
  run([&] {
    if (decl_.driver == Driver::MsSql || schema_->hasMemo()) throw StorageError{errFunctionNotSupported};
    requireOpen();
    if (known.image.size() != decl_.layout->size) throw StorageError{errRecordNotAvailable};
    invalidateReads();
    std::memcpy(record_, known.image.data(), known.image.size());
    takeRow(known.id, known.version);
    watchedId_ = known.id;
    watchedVersion_ = known.version;
    order_ = keyOrder(-1);
  });
}

void Table::forgetCurrent() {
  invalidateReads();
  currentId_ = 0;
  watchedId_ = 0;
}

void Table::dropCurrent() {
  forgetCurrent();
  clearError();
}

bool Table::duplicate(const KeyDecl& key) {
  bool found = false;
  run([&] {
    requireOpen();
    auto k = static_cast<std::size_t>(keyIndex(requireKey(key)));
    std::vector<ColumnValue> values = keyValues(static_cast<int>(k), record_);
    if (schema_->keys()[k].decl->optional() && std::all_of(values.begin(), values.end(), isEmptyValue)) return;
    holdRead();
    std::string sql = "SELECT 1 FROM " + storage_->named("records") + " WHERE (" + keyColumnList(*schema_, k) + ")=(" +
                      placeholders(values.size()) + ") AND _id<>?" + std::to_string(values.size() + 1);
    if (!keyCondition(*schema_, k).empty()) sql += " AND " + keyCondition(*schema_, k);
    Statement& statement = cached(sql + " LIMIT 1");
    for (std::size_t i = 0; i < values.size(); ++i) bindValue(statement, static_cast<int>(i + 1), values[i]);
    statement.bind(static_cast<int>(values.size() + 1), currentId_);
    found = statement.step();
    statement.reset();
  });
  return found;
}

bool Table::duplicate() {
  for (const KeyColumns& key : schema_->keys()) {
    if (key.decl->unique() && duplicate(*key.decl)) return true;
  }
  return false;
}

std::int64_t Table::records() {
  std::int64_t count = 0;
  if (onSqlServer([&](SqlServerTable& table) { count = table.records(); })) return count;
  run([&] {
    requireOpen();
    holdRead();
    Statement& statement = cached("SELECT count(*) FROM " + storage_->named("records"));
    statement.step();
    count = statement.integer(0);
    statement.reset();
  });
  return count;
}

// ---------------------------------------------------------------- writing

void Table::watch() {
  if (onSqlServer([](SqlServerTable& table) { table.watch(); })) return;
  watchArmed_ = true;
  clearError();
}

void Table::add() {
  if (onSqlServer([](SqlServerTable& table) { table.add(); })) return;
  run([&] {
    requireWritable();
    invalidateReads();
    std::int64_t id = 0;
    writeAlone([&] {
      if (workFile_ && streaming_ && keysLeftOut_.empty() && streamedAdds() == largeLoadAdds - 1)
        leaveOutDuplicateKeys();
      Statement& insert = statement(Sql::insert);
      bindRecord(insert, 1, *schema_, record_, memo);
      // Unbound, the id parameter is null: the statement finds the file's next id itself.
      int idParam = static_cast<int>(schema_->columns().size() + (schema_->hasMemo() ? 1 : 0) + 1);
      if (idsGiven_) insert.bind(idParam, idsGiven_->last + 1);
      insert.run();
      id = sqlite3_last_insert_rowid(connection().get());
      idsGiven_ = IdsGiven{idsGiven_ ? idsGiven_->first : id, id};
    });
    watchedId_ = 0;
    takeRow(id, 1);
  });
}

void Table::put() {
  if (onSqlServer([](SqlServerTable& table) { table.put(); })) return;
  run([&] {
    requireWritable();
    if (currentId_ == 0 || currentPartial_) throw StorageError{errRecordNotAvailable};
    invalidateReads();
    bool watched = watchedId_ == currentId_;
    watchedId_ = 0;
    std::optional<std::int64_t> version;
    writeAlone([&] {
      version = putChangedColumns();
      // Changed since it was read: a watched put refuses it, any other writes the record whole.
      if (!version && !watched) version = putWholeRecord();
      if (!version) throw StorageError{watched ? errRecordChanged : errRecordNotAvailable};
    });
    takeRow(currentId_, *version);
  });
}

// Writes the columns the buffer changed since the current record was read or written (and the
// memo), when the stored record is still that version: then every other column already holds
// the buffer's value, and the indexes of keys over none of the changed columns stay untouched.
// Answers the record's new version, or nothing when it is another version or gone.
std::optional<std::int64_t> Table::putChangedColumns() {
  std::vector<int> columns = changedColumns(*schema_, currentImage_.data(), record_);
  Statement& update = changedUpdate(columns);
  bindColumns(update, 1, *schema_, columns, record_);
  auto next = static_cast<int>(columns.size() + 1);
  if (schema_->hasMemo()) bindMemo(update, next++, *schema_, memo);
  update.bind(next, currentId_);
  update.bind(next + 1, currentVersion_);
  update.run();
  if (sqlite3_changes(connection().get()) == 0) return std::nullopt;
  return currentVersion_ + 1;
}

// Writes every column and the memo of the current record, whatever its version; answers its new
// version, nothing when it is gone.
std::optional<std::int64_t> Table::putWholeRecord() {
  Statement& update = statement(Sql::update);
  bindRecord(update, 1, *schema_, record_, memo);
  update.bind(static_cast<int>(schema_->columns().size() + (schema_->hasMemo() ? 1 : 0) + 1), currentId_);
  std::optional<std::int64_t> version;
  try {
    if (update.step()) version = update.integer(0);
  } catch (...) {
    update.reset();
    throw;
  }
  update.reset();
  return version;
}

// The update of `columns` (and the memo) of the record with the id bound after them, when its
// version is the one bound last; prepared once per set of columns. Few sets recur (each window
// changes its own fields), so when many have gathered the cache starts again.
Statement& Table::changedUpdate(const std::vector<int>& columns) {
  constexpr std::size_t mostKept = 32;
  auto found = storage_->changedUpdates.find(columns);
  if (found != storage_->changedUpdates.end()) return found->second;
  if (storage_->changedUpdates.size() >= mostKept) storage_->changedUpdates.clear();
  std::string sets;
  int index = 0;
  for (int c : columns) {
    sets += quoteName(schema_->columns()[static_cast<std::size_t>(c)].name) + "=?" + std::to_string(++index) + ",";
  }
  if (schema_->hasMemo()) sets += quoteName(schema_->memoColumn()) + "=?" + std::to_string(++index) + ",";
  std::string sql = "UPDATE " + storage_->named("records") + " SET " + sets + "_v=_v+1 WHERE _id=?" +
                    std::to_string(index + 1) + " AND _v=?" + std::to_string(index + 2);
  return storage_->changedUpdates.emplace(columns, Statement(connection().get(), sql)).first->second;
}

void Table::erase() {
  if (onSqlServer([](SqlServerTable& table) { table.erase(); })) return;
  run([&] {
    requireWritable();
    if (currentId_ == 0) throw StorageError{errRecordNotAvailable};
    invalidateReads();
    bool deleted = false;
    writeAlone([&] {
      Statement& erase = statement(Sql::erase);
      erase.bind(1, currentId_);
      erase.run();
      deleted = sqlite3_changes(connection().get()) > 0;
    });
    currentId_ = 0;
    watchedId_ = 0;
    if (!deleted) throw StorageError{errRecordNotAvailable};
  });
}

void Table::stream() {
  run([&] {
    requireWritable();
    if (streaming_ || inTransaction_) return;
    releaseHeldReads();
    storage_->detachEveryKept();
    connection().exec("BEGIN IMMEDIATE");
    idsGiven_.reset();
    streaming_ = true;
  });
}

// The adds the open stream made so far.
std::int64_t Table::streamedAdds() const { return idsGiven_ ? idsGiven_->last - idsGiven_->first + 1 : 0; }

// Drops the indexes of the keys that allow duplicates inside the stream's transaction, so that
// the adds to a work file keep only the unique keys' indexes up to date; commitStream builds them.
// The statements prepared on the file prepare again for the indexes left.
void Table::leaveOutDuplicateKeys() {
  for (std::size_t k = 0; k < schema_->keys().size(); ++k) {
    if (schema_->keys()[k].decl->unique()) continue;
    connection().exec("DROP INDEX " + indexName(k));
    keysLeftOut_.push_back(k);
  }
}

// Ends the stream: its writes are kept only when every one of them, the build of the indexes
// it left out, and the commit succeeded.
void Table::commitStream() {
  streaming_ = false;
  std::vector<std::size_t> leftOut = std::move(keysLeftOut_);
  keysLeftOut_.clear();
  try {
    for (std::size_t k : leftOut) connection().exec(createIndexSql(*schema_, k));
    raiseLastId();
  } catch (...) {
    invalidateReads();
    connection().rollback();
    forgetIdsGiven();
    throw;
  }
  commitOrUndo();
}

void Table::flush() {
  run([&] {
    requireOpen();
    if (lostWrites_) {
      StorageError lost = *lostWrites_;
      lostWrites_.reset();
      throw lost;
    }
    if (streaming_) commitStream();
  });
}

void Table::copyFrom(const Table& source, RecordCopy copy) {
  run([&] {
    requireWritable();
    if (!workFile_ || streaming_ || source.storage_->onFile.empty() || !source.storage_->db)
      throw StorageError{errFunctionNotSupported};
    if (copy.sources.size() != schema_->columns().size() || copy.image.size() != decl_.layout->size)
      throw std::logic_error("a copy into " + std::string(decl_.label) + " of another layout");
    const std::filesystem::path& file = source.storage_->onFile;
    Statement attach(storage_->db.get(), "ATTACH ? AS source KEY ?");
    attach.bind(1, file.string());
    attach.bind(2, attachKey(file, source.decl_));  // empty for a plain file, never this file's key
    attach.step();
    // The stream's transaction takes the source's write lock too, and no lock outlives it.
    storage_->db.exec("PRAGMA source.locking_mode=NORMAL");
    storage_->copySql = copyRecordsSql(*schema_, source.schema(), copy.sources);
    storage_->copy = std::move(copy);
  });
}

Table::Copied Table::addCopies(std::int64_t after, std::int64_t count) {
  Copied copied{.after = after};
  run([&] {
    requireWritable();
    if (!storage_->copy || !streaming_) throw StorageError{errFunctionNotSupported};
    invalidateReads();
    forgetCurrent();
    Storage& s = *storage_;
    // A large load keeps only the unique keys' indexes up to date, as adds do from the
    // largeLoadAdds-th on.
    if (keysLeftOut_.empty() &&
        sourceIdAfter(after, std::max<std::int64_t>(1, largeLoadAdds - streamedAdds())) != highestId)
      leaveOutDuplicateKeys();
    std::int64_t end = sourceIdAfter(after, count);
    if (!s.copies) s.copies = Statement(s.db.get(), s.copySql);
    std::int64_t before = idsGiven_ ? idsGiven_->last : lastIdStored();
    bindCopyValues(before, after, end);
    try {
      s.copies.run();
    } catch (const StorageError&) {
      // The statement alone undone, the stream goes on without these copies.
      if (!s.db.inTransaction()) throw;
      copied.refused = true;
      return;
    }
    copied.records = sqlite3_changes(s.db.get());
    copied.after = end;
    if (copied.records > 0) idsGiven_ = IdsGiven{idsGiven_ ? idsGiven_->first : before + 1, before + copied.records};
  });
  return copied;
}

// The id of the source's `n`th record after id `after` in physical order; highestId when it has
// fewer.
std::int64_t Table::sourceIdAfter(std::int64_t after, std::int64_t n) {
  Statement& end = storage_->copiesEnd;
  if (!end)
    end = Statement(storage_->db.get(), "SELECT _id FROM \"source\".records WHERE _id>? ORDER BY _id LIMIT 1 OFFSET ?");
  end.bind(1, after);
  end.bind(2, n - 1);
  std::int64_t id = end.step() ? end.integer(0) : highestId;
  end.reset();
  return id;
}

// Binds the copy statement's parameters: the id before the first new one, the run of source ids,
// then the values the copy takes from its image and the table's memo.
void Table::bindCopyValues(std::int64_t before, std::int64_t after, std::int64_t end) {
  Statement& copies = storage_->copies;
  const RecordCopy& copy = *storage_->copy;
  copies.bind(1, before);
  copies.bind(2, after);
  copies.bind(3, end);
  std::vector<int> fromImage;
  for (std::size_t c = 0; c < copy.sources.size(); ++c) {
    if (copy.sources[c] == RecordCopy::fromImage) fromImage.push_back(static_cast<int>(c));
  }
  bindColumns(copies, 4, *schema_, fromImage, copy.image.data());
  if (schema_->hasMemo()) bindMemo(copies, static_cast<int>(4 + fromImage.size()), *schema_, memo);
}

// The highest id the file holds or ever gave: the next add takes the one after it.
std::int64_t Table::lastIdStored() {
  Statement last(connection().get(), "SELECT max(ifnull((SELECT max(_id) FROM " + storage_->named("records") +
                                         "),0),ifnull((SELECT CAST(value AS INTEGER) FROM " +
                                         storage_->named("_tarvin") + " WHERE name='" + std::string(lastIdEntry) +
                                         "'),0))");
  last.step();
  return last.integer(0);
}

// Commits the open transaction; when the commit fails, the transaction is undone, not left open.
void Table::commitOrUndo() {
  invalidateReads();
  try {
    connection().exec("COMMIT");
  } catch (...) {
    connection().rollback();
    forgetIdsGiven();
    throw;
  }
}

void Table::checkTransaction() const {
  if (lostWrites_) throw *lostWrites_;
}

// ---------------------------------------------------------------- transactions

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
  std::string file = storage_->file;
  prepareOn(storage_->db, "main");  // the statements on the host's connection end first
  std::erase(host.guests_, this);
  host_ = nullptr;
  try {
    host.storage_->kept[file] = this;  // attached, idle, for the next transaction over both
    storage_->keptBy = &host;
    storage_->keptAs = file;
  } catch (...) {
    host.storage_->kept.erase(file);
    storage_->keptBy = nullptr;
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
    member->forgetIdsGiven();
  }
  for (Table* member : members) member->leaveHost();
}

bool Table::beginTransaction(int timeoutMs) {
  if (host_ != nullptr) {  // the host's transaction is this table's too
    idsGiven_.reset();
    inTransaction_ = true;
    return true;
  }
  if (!storage_->db) throw StorageError{errFileNotOpen};
  readyForTransaction();
  storage_->detachEveryKept();  // the guests of this transaction have joined again by now
  storage_->db.setBusyTimeout(timeoutMs);
  bool begun = true;
  try {
    storage_->db.exec("BEGIN IMMEDIATE");
  } catch (const StorageError&) {
    begun = false;
  }
  storage_->db.setBusyTimeout(lockWaitMs);
  lock_.markWaiting(false);
  for (Table* guest : guests_) guest->lock_.markWaiting(false);
  idsGiven_.reset();
  inTransaction_ = begun;
  return begun;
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
    if (!commit) forgetIdsGiven();
    return;
  }
  auto forgetAll = [this] {
    forgetIdsGiven();
    for (Table* guest : guests_) guest->forgetIdsGiven();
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
  } else {
    invalidateReads();
    storage_->db.rollback();
    forgetAll();
  }
  for (Table* guest : guests_) guest->lock_.markWaiting(false);
}

}  // namespace rt
