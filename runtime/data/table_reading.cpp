// Positions and reads of a Table. A position finds its record again by its values in the order
// and its id, never by counting records; a position of a record that an undone transaction of
// this process gave finds nothing (35), since another record may take its id. Each read costs
// O(log n) whatever the table's size: one index seek per level of the order; reads on one way
// fetch rows in growing batches and hold no lock between calls, while a watched read reads its
// record afresh. Every row read must stand beyond the one before it in the order (36 otherwise),
// so a damaged index cannot make reading go round in circles. A reget that cannot read its record
// leaves the table on no record, so no put or erase meant for it reaches another. Inside a read
// span (read_span.h) the reads share one held read transaction.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/position.h"
#include "runtime/data/read_span.h"
#include "runtime/data/row_codec.h"
#include "runtime/data/storage_sql.h"
#include "runtime/data/table.h"
#include "runtime/data/table_storage.h"

namespace rt {

namespace {

constexpr std::size_t largestBatch = 512;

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

}  // namespace

// Another station may have given an id this process undid to a record of its own by now.
std::optional<Position> Table::livePosition(std::string_view text) const {
  std::optional<Position> position = decodePosition(text);
  if (position && idUndone(fileIdentity(), position->id)) return std::nullopt;
  return position;
}

Table::Bound Table::boundAt(std::vector<ColumnValue> values, std::int64_t id) {
  return Bound{false, std::move(values), id == lowestId ? id : id - 1, id == highestId ? id : id + 1};
}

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
    auto decoded = livePosition(position);
    if (!decoded || decoded->values.size() != order_.columns.size()) throw StorageError{errRecordNotFound};
    batch_.clear();
    boundAtCurrent_ = false;
    bound_ = boundAt(std::move(decoded->values), decoded->id);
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
    auto decoded = livePosition(position);
    if (!decoded || !decoded->values.empty()) throw StorageError{errRecordNotFound};
    setOrder(-1);
    bound_ = boundAt({}, decoded->id);
  });
}

void Table::reset(const KeyDecl& key, std::string_view position) {
  run([&] {
    requireOpen();
    int k = keyIndex(requireKey(key));
    auto decoded = livePosition(position);
    if (!decoded || decoded->values.size() != schema_->keys()[static_cast<std::size_t>(k)].columns.size()) {
      throw StorageError{errRecordNotFound};
    }
    setOrder(k);
    bound_ = boundAt(std::move(decoded->values), decoded->id);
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
  auto& reads = storage_->prepared.reads[direction > 0 ? 0 : 1];
  if (!sameShape(storage_->prepared.readShape, order_)) {
    storage_->prepared.readShape = order_;
    for (auto& any : storage_->prepared.reads) any.clear();
  }
  reads.resize(order_.columns.size() + 2, nullptr);
  Statement*& read = reads[static_cast<std::size_t>(level + 1)];
  if (read == nullptr) read = &cached(readSql(direction, level));
  return *read;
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
  Statement& statement = storage_->prepared.keyReads[k];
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
    auto decoded = livePosition(position);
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
    auto decoded = livePosition(position);
    if (!decoded) throw StorageError{errRecordNotFound};
    readById(decoded->id);
    order_ = keyOrder(k);
  });
  if (errorCode() != 0) forgetCurrent();
}

std::optional<Table::Known> Table::known() const {
  std::optional<Known> known;
  refreshKnown(known);
  return known;
}

void Table::refreshKnown(std::optional<Known>& kept) const {
  if (currentId_ == 0 || currentPartial_) {
    kept.reset();
    return;
  }
  if (!kept) kept.emplace();
  kept->id = currentId_;
  kept->version = currentVersion_;
  kept->image.assign(currentImage_.begin(), currentImage_.end());
  kept->transaction = knownSerial();
}

void Table::recall(const Known& known) {
  run([&] {
    if (decl_.driver == Driver::MsSql || schema_->hasMemo()) throw StorageError{errFunctionNotSupported};
    requireOpen();
    if (known.image.size() != decl_.layout->size) throw StorageError{errRecordNotAvailable};
    // The version it names was undone, and may be given again to another writer's fields.
    if (known.transaction != 0 && writesUndone(known.transaction)) throw StorageError{errRecordChanged};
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

}  // namespace rt
