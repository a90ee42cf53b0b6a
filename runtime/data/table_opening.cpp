// Opening a Table and the layout its file keeps. An open classifies the file against the
// declaration before the table reads or writes it (table.h lists the answers) and changes
// nothing on disk when it fails; a create writes the new file beside its target and renames it
// into place, so a failed create leaves any earlier file as it was. A file holds its rows, its
// key indexes and, in `_tarvin`, the marks of what it was made from: format, driver, label, the
// owner password's digest, encryption, layout, keys, primary key, key comparison and last id
// given. close() ends the statements before their connection, and the access mode after it.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/held_work_files.h"
#include "runtime/data/kept_connections.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/memory_store.h"
#include "runtime/data/open_attempts.h"
#include "runtime/data/sql_server.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/stored_layout.h"
#include "runtime/data/table.h"
#include "runtime/data/table_cipher.h"
#include "runtime/data/table_storage.h"
#include "runtime/data/work_files_ahead.h"
#include "runtime/sys/file_identity.h"
#include "runtime/sys/windows_path.h"

namespace rt {

namespace {

constexpr std::string_view formatMark = "tarvin table 1";

constexpr std::string_view metaTableSql =
    "CREATE TABLE _tarvin(name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";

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

bool Table::isOpen() const { return sql_ || storage_->db; }

std::string Table::name() const { return name_.empty() ? decl_.fileName() : name_; }

std::string_view Table::driver() const { return driverName(decl_.driverFor(name())); }

std::string Table::send(std::string_view) {
  clearError();
  return {};
}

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
    // Locked, or an I/O error such as a journal that cannot be played back (90): no other kind of file.
    if (e.code == errLocked || (e.driverCode & 0xFF) == SQLITE_IOERR) throw;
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
  for (auto& [name, guest] : storage_->kept) guest->storage_->forgetKeeper();  // they end with the connection
  Database db = std::move(storage_->db);
  bool keepable = !workFile_ && storage_->kept.empty() && !storage_->onFile.empty();
  std::filesystem::path onFile = std::move(storage_->onFile);
  storage_ = std::make_unique<Storage>();  // the statements end before their connection
  undoNotes();  // of a transaction of this table alone, rolled back above; noted under its file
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
        repairLastId();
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
    storage_->prepared.forgetReads();
    storage_->parked.forgetReads();
    if (!wasOpen) close();
  });
}

}  // namespace rt
