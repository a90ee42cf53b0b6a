// Writes of a Table and the identity of its records. add, put and erase act on the buffer and
// the record last read or added; outside a stream or transaction each is a short transaction of
// its own, begun as a writer. A put writes the columns the buffer changed only while the stored
// record is the version read; a watched put of a record changed since fails (89). A stream's
// writes are kept only when every one of them and its commit succeeded. An id is never given
// twice: each add takes an id above both the file's highest stored id and the last id it ever
// gave (the `_tarvin` entry "last id"), raised in the add's own transaction, and none past
// lastIdGivable. What a stream or logout noted of its records (the ids it gave, the version and
// fields of each record it put) is undone with it when it does not commit.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/row_codec.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/table.h"
#include "runtime/data/table_cipher.h"
#include "runtime/data/table_storage.h"

namespace rt {

namespace {

std::uint64_t randomStart() {
  std::random_device random;
  return (std::uint64_t{random()} << 32 | random()) | 1;
}

struct UndoneWrites {
  std::mutex mutex;
  std::uint64_t nextSerial = randomStart();
  std::set<std::uint64_t> undone;
  // Per file, its undone ids as ranges: first -> last.
  // Per file, its undone ids as ranges (first -> last); they never overlap, since this process
  // gives none of them again (lastIdGiven).
  std::map<std::pair<dev_t, ino_t>, std::map<std::int64_t, std::int64_t>> ids;
  std::atomic<bool> anyIds = false;  // so that reads and adds pay nothing while no id was undone
};

UndoneWrites& undoneWrites() {
  static UndoneWrites writes;
  return writes;
}

}  // namespace

std::uint64_t newWriteSerial() {
  UndoneWrites& writes = undoneWrites();
  std::lock_guard hold(writes.mutex);
  return writes.nextSerial++;
}

void noteWritesUndone(std::uint64_t serial) {
  UndoneWrites& writes = undoneWrites();
  std::lock_guard hold(writes.mutex);
  writes.undone.insert(serial);
}

bool writesUndone(std::uint64_t serial) {
  UndoneWrites& writes = undoneWrites();
  std::lock_guard hold(writes.mutex);
  return writes.undone.contains(serial);
}

void noteIdsUndone(const FileIdentity& file, std::int64_t first, std::int64_t last) {
  UndoneWrites& writes = undoneWrites();
  std::lock_guard hold(writes.mutex);
  writes.ids[{file.device, file.inode}][first] = last;
  writes.anyIds = true;
}

bool idUndone(const FileIdentity& file, std::int64_t id) {
  UndoneWrites& writes = undoneWrites();
  if (!writes.anyIds) return false;
  std::lock_guard hold(writes.mutex);
  auto found = writes.ids.find({file.device, file.inode});
  if (found == writes.ids.end()) return false;
  auto range = found->second.upper_bound(id);
  return range != found->second.begin() && std::prev(range)->second >= id;
}

std::int64_t highestIdUndone(const FileIdentity& file) {
  UndoneWrites& writes = undoneWrites();
  if (!writes.anyIds) return 0;
  std::lock_guard hold(writes.mutex);
  auto found = writes.ids.find({file.device, file.inode});
  return found == writes.ids.end() || found->second.empty() ? 0 : found->second.rbegin()->second;
}

// A table opened for reading only never writes, as its own connection's file or as a guest of
// another table's transaction on that table's connection (5, as its own read-only connection
// answers).
void Table::requireWritable() const {
  requireOpen();
  if (lostWrites_) throw *lostWrites_;
  if (lock_.held() && !lock_.writes()) throw StorageError{errAccessDenied};
}

template <class Write>
void Table::writeAlone(Write&& write) {
  if (streaming_ || inTransaction_) {
    if (inTransaction_) reserveFile();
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
    undoNotes();
    throw;
  }
  keepNotes();
}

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
      id = firstIdToGive(1);
      Statement& insert = statement(Sql::insert);
      bindRecord(insert, 1, *schema_, record_, memo);
      insert.bind(static_cast<int>(schema_->columns().size() + (schema_->hasMemo() ? 1 : 0) + 1), id);
      insert.run();
      idsGiven_ = IdsGiven{idsGiven_ ? idsGiven_->first : id, id};
      noteWriteSerial();  // its Knowns carry it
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
    if (streaming_ || inTransaction_) notePutBefore(watched);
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
  auto found = storage_->prepared.changedUpdates.find(columns);
  if (found != storage_->prepared.changedUpdates.end()) return found->second;
  if (storage_->prepared.changedUpdates.size() >= mostKept) storage_->prepared.changedUpdates.clear();
  std::string sets;
  int index = 0;
  for (int c : columns) {
    sets += quoteName(schema_->columns()[static_cast<std::size_t>(c)].name) + "=?" + std::to_string(++index) + ",";
  }
  if (schema_->hasMemo()) sets += quoteName(schema_->memoColumn()) + "=?" + std::to_string(++index) + ",";
  std::string sql = "UPDATE " + storage_->named("records") + " SET " + sets + "_v=_v+1 WHERE _id=?" +
                    std::to_string(index + 1) + " AND _v=?" + std::to_string(index + 2);
  return storage_->prepared.changedUpdates.emplace(columns, Statement(connection().get(), sql)).first->second;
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
    undoNotes();
    throw;
  }
  commitOrUndo();
  keepNotes();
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
    std::int64_t before = firstIdToGive(count) - 1;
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

// Commits the open transaction; when the commit fails, the transaction is undone, not left open.
void Table::commitOrUndo() {
  invalidateReads();
  try {
    connection().exec("COMMIT");
  } catch (...) {
    connection().rollback();
    undoNotes();
    throw;
  }
}

// ---------------------------------------------------------------- identity

// Notes the last id the open transaction gave as the file's last id given, before it commits.
void Table::raiseLastId() {
  if (!idsGiven_) return;
  Statement& raise = statement(Sql::raiseLastId);
  raise.bind(1, idsGiven_->last);
  raise.run();
}

void Table::keepNotes() {
  idsGiven_.reset();
  putBefore_.clear();
  putBeforeImages_.clear();
  writeSerial_ = 0;
}

// The ids the transaction gave may be given again, so the record added last, if it is one of
// them, is no longer this table's current record, and the positions and Knowns of its records
// answer that their transaction was undone. A record it put is back at the version it had before:
// the table knows it as it did then, watched if it was, so that a put of it again writes the
// columns the buffer holds changed since, or finds that another writer changed it meanwhile.
void Table::undoNotes() {
  if (writeSerial_ != 0) noteWritesUndone(writeSerial_);
  if (idsGiven_) noteIdsUndone(fileIdentity(), idsGiven_->first, idsGiven_->last);
  if (givenByOpenWrite(currentId_)) {
    forgetCurrent();
  } else if (auto before = putBefore_.find(currentId_); currentId_ != 0 && before != putBefore_.end()) {
    invalidateReads();
    currentVersion_ = before->second.version;
    auto image = putBeforeImages_.begin() + static_cast<std::ptrdiff_t>(before->second.image);
    currentImage_.assign(image, image + static_cast<std::ptrdiff_t>(decl_.layout->size));
    if (before->second.watched) watchedId_ = currentId_;
  }
  keepNotes();
}

void Table::noteWriteSerial() {
  if ((streaming_ || inTransaction_) && writeSerial_ == 0) writeSerial_ = newWriteSerial();
}

void Table::notePutBefore(bool watched) {
  noteWriteSerial();
  if (givenByOpenWrite(currentId_)) return;
  auto [note, added] =
      putBefore_.try_emplace(currentId_, KnownBefore{currentVersion_, putBeforeImages_.size(), watched});
  if (!added) return;
  try {
    putBeforeImages_.insert(putBeforeImages_.end(), currentImage_.begin(), currentImage_.end());
  } catch (...) {
    putBefore_.erase(note);  // no note names an image that is not there
    throw;
  }
}

bool Table::givenByOpenWrite(std::int64_t id) const {
  return idsGiven_ && id >= idsGiven_->first && id <= idsGiven_->last;
}

std::uint64_t Table::knownSerial() const {
  return putBefore_.contains(currentId_) || givenByOpenWrite(currentId_) ? writeSerial_ : 0;
}

// A table with no file (a memory table) has the empty identity, which no undone id is noted under.
FileIdentity Table::fileIdentity() const { return lock_.held() ? lock_.identity() : FileIdentity{}; }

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

// The file's highest stored id and its note of the last id given (lastIdEntry), as stored.
// A note that holds no whole number of 0 or more is damaged: it no longer says which ids were given.
struct Table::LastIds {
  std::int64_t stored = 0;
  std::int64_t noted = 0;  // 0 when the file has no note
  bool damaged = false;
};

Table::LastIds Table::readLastIds() {
  Statement& read = statement(Sql::lastIds);
  LastIds ids;
  try {
    read.step();
    ids.stored = read.integer(0);
    if (sqlite3_column_type(read.get(), 1) != SQLITE_NULL) {
      std::string noted = read.text(1);
      auto [end, ec] = std::from_chars(noted.data(), noted.data() + noted.size(), ids.noted);
      ids.damaged = ec != std::errc() || end != noted.data() + noted.size() || ids.noted < 0;
    }
  } catch (...) {
    read.reset();
    throw;
  }
  read.reset();
  return ids;
}

// The highest id the file holds or ever gave, or this process gave and undid, 0 for none. A
// damaged note refuses (46) until build() notes the last id again: the file no longer says which
// ids a deleted record had.
std::int64_t Table::lastIdGiven() {
  LastIds ids = readLastIds();
  if (ids.damaged) throw StorageError{errKeysMustBeRebuilt};
  return std::max<std::int64_t>({0, ids.stored, ids.noted, highestIdUndone(fileIdentity())});
}

// The id the next of `count` adds in a row takes first; past lastIdGivable the storage is full
// (90 with SQLite's code for a full database), as the storage answers when its row ids run out.
std::int64_t Table::firstIdToGive(std::int64_t count) {
  std::int64_t last = idsGiven_ ? idsGiven_->last : lastIdGiven();
  if (count > lastIdGivable - last) {
    throw StorageError{errFileSystem, SQLITE_FULL, "the file has given the last record id it may give"};
  }
  return last + 1;
}

// For build(): a damaged note of the last id given is replaced by the highest stored id, so that
// adds go on; the id of a record deleted above it may be given again.
void Table::repairLastId() {
  LastIds ids = readLastIds();
  if (!ids.damaged) return;
  Statement& raise = statement(Sql::raiseLastId);
  raise.bind(1, std::max<std::int64_t>(0, ids.stored));
  raise.run();
}

}  // namespace rt
