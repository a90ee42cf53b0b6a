/*
 * Moves rows between one record buffer and a PostgreSQL table, building the SQL from the schema's
 * columns and keys. set() picks an order, next() reads on in it, and get() finds a row by the key
 * values standing in the record; add(), put() and erase() write. Rows that come back from reads,
 * inserts and updates pass through takeRow(), which fills the buffer and records both the current
 * row and the reading position. That position is the row's order values and id, not a server
 * cursor, so the batch of rows fetched ahead can be dropped at any time and reading still resumes.
 * put() and erase() act on the row last taken and need one.
 */
#include "runtime/data/sql_server_table.h"

#include <algorithm>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/row_codec.h"
#include "runtime/data/storage_error.h"
#include "runtime/data/storage_sql.h"

namespace rt {

namespace {

// Rows asked for by one unwatched query: after a full batch, the next 63 calls of next() can be
// answered from memory.
constexpr int readAhead = 64;

bool isDecimal(FieldKind kind) { return kind == FieldKind::Decimal || kind == FieldKind::PDecimal; }

// Each type is NOT NULL with its empty value as default, so in a table made here the tests against
// '' and 0 in keyCondition() do not meet a NULL, for which they would be neither true nor false.
std::string columnType(const Column& column) {
  if (column.isText()) return "text COLLATE dbo.nocase NOT NULL DEFAULT ''";
  if (column.kind == FieldKind::SReal || column.kind == FieldKind::Real) return "double precision NOT NULL DEFAULT 0";
  if (isDecimal(column.kind)) return "numeric NOT NULL DEFAULT 0";
  return "bigint NOT NULL DEFAULT 0";
}

// Numbers the placeholders from first on: params(2, 3) gives "$2,$3,$4", and a count of 0 gives an
// empty string.
std::string params(std::size_t first, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "$" : ",$") + std::to_string(first + i);
  return list;
}

// "dbo.County" as the quoted, lower-case name of table county in schema dbo.
std::string tableName(std::string_view fileName) {
  std::size_t dot = fileName.find('.');
  if (dot == std::string_view::npos) return quoteName(lower(fileName));
  return quoteName(lower(fileName.substr(0, dot))) + "." + quoteName(lower(fileName.substr(dot + 1)));
}

std::string schemaName(std::string_view fileName) {
  std::size_t dot = fileName.find('.');
  return dot == std::string_view::npos ? std::string("public") : lower(fileName.substr(0, dot));
}

}  // namespace

SqlServerTable::SqlServerTable(const Schema& schema, std::byte* record, std::string owner, std::string_view fileName)
    : schema_(schema), record_(record), owner_(std::move(owner)), fileName_(fileName), table_(tableName(fileName)) {
  for (const Column& column : schema_.columns()) {
    if (!columns_.empty()) columns_ += ",";
    columns_ += quoteName(lower(column.name));
  }
}

PgResult SqlServerTable::run(const std::string& sql, const std::vector<ColumnValue>& values) {
  return runSql(owner_, sql, values);
}

void SqlServerTable::open() {
  try {
    // LIMIT 0 makes the server resolve the table and the column names without sending a row. The
    // names are checked this way, the column types are not.
    run("SELECT _id,_v," + columns_ + " FROM " + table_ + " LIMIT 0", {});
  } catch (const StorageError& failure) {
    if (failure.code == errFileNotFound) throw;
    throw StorageError{errInvalidRecordDeclaration, 0, failure.driverMessage};
  }
}

void SqlServerTable::create() {
  std::string schema = quoteName(schemaName(fileName_));
  std::string sql = "CREATE SCHEMA IF NOT EXISTS dbo;";
  // The collation lives in dbo whatever schema the table is in, so every table names it alike.
  sql +=
      "DO $$BEGIN CREATE COLLATION dbo.nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);"
      " EXCEPTION WHEN duplicate_object THEN NULL; END$$;";
  sql += "CREATE SCHEMA IF NOT EXISTS " + schema + ";";
  sql += "CREATE TABLE IF NOT EXISTS " + table_ + "(_id bigserial PRIMARY KEY, _v bigint NOT NULL DEFAULT 1";
  for (const Column& column : schema_.columns()) sql += ", " + quoteName(lower(column.name)) + " " + columnType(column);
  sql += ");";
  // PostgreSQL keeps indexes and tables of a schema in one namespace, so the table's name goes in
  // front of the key's: the first key of "dbo.County" gets the index dbo_county_key1.
  std::string bare = lower(fileName_);
  std::replace(bare.begin(), bare.end(), '.', '_');
  for (std::size_t k = 0; k < schema_.keys().size(); ++k) {
    sql += schema_.keys()[k].decl->unique() ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ";
    sql += quoteName(bare + "_" + indexName(k)) + " ON " + table_ + "(" + keyList(static_cast<int>(k)) + ")";
    std::string condition = keyCondition(static_cast<int>(k));
    if (!condition.empty()) sql += " WHERE " + condition;
    sql += ";";
  }
  // Several statements in one text run as one transaction (no parameters, so the simple protocol).
  PGconn* connection = sqlConnection(owner_);
  PgResult result(pq().exec(connection, sql.c_str()));
  // PQexec stops at the first statement that fails and otherwise answers the last one's result, so
  // this one check covers the whole text.
  if (!result || pq().resultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw StorageError{errFileSystem, 0, std::string(clip(pq().errorMessage(connection)))};
  }
}

// Leaves _id out for a real key; next() and get() append it themselves as the tie-breaker.
std::string SqlServerTable::keyList(int key) const {
  if (key < 0) return "_id";
  std::string list;
  for (int c : schema_.keys()[static_cast<std::size_t>(key)].columns) {
    if (!list.empty()) list += ",";
    list += quoteName(lower(schema_.columns()[static_cast<std::size_t>(c)].name));
  }
  return list;
}

// create() puts this condition on the index and the reads repeat it, because PostgreSQL uses a
// partial index only when the query's own condition implies the index's. Both must keep coming
// from here.
std::string SqlServerTable::keyCondition(int key) const {
  if (key < 0 || !schema_.keys()[static_cast<std::size_t>(key)].decl->optional()) return {};
  std::string condition;
  for (int c : schema_.keys()[static_cast<std::size_t>(key)].columns) {
    const Column& column = schema_.columns()[static_cast<std::size_t>(c)];
    if (!condition.empty()) condition += " OR ";
    condition += quoteName(lower(column.name)) + (column.isText() ? "<>''" : "<>0");
  }
  return "(" + condition + ")";
}

std::vector<ColumnValue> SqlServerTable::recordValues() const {
  std::vector<ColumnValue> values;
  for (const Column& column : schema_.columns()) {
    ColumnValue value = columnValue(column, record_);
    // A decimal arrives as a whole number of its smallest units, so 12345 with 2 places stands for
    // 123.45. It goes to the numeric column as text, which avoids rounding through a double.
    if (isDecimal(column.kind)) {
      value = Decimal::fromUnits(std::get<std::int64_t>(value), column.places).toText();
    }
    values.push_back(std::move(value));
  }
  return values;
}

std::vector<ColumnValue> SqlServerTable::keyValues(int key) const {
  std::vector<ColumnValue> all = recordValues();
  std::vector<ColumnValue> values;
  for (int c : schema_.keys()[static_cast<std::size_t>(key)].columns)
    values.push_back(all[static_cast<std::size_t>(c)]);
  return values;
}

// Expects the select list that next(), get(), add() and put() share: _id, _v, then the schema's
// columns in order. Field c of the schema is therefore result column c + 2.
void SqlServerTable::takeRow(PGresult* rows, int row) {
  currentId_ = std::stoll(pq().getvalue(rows, row, 0));
  currentVersion_ = std::stoll(pq().getvalue(rows, row, 1));
  const auto& columns = schema_.columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    auto field = static_cast<int>(c) + 2;
    storeColumnText(columns[c], record_,
                    {pq().getvalue(rows, row, field), static_cast<std::size_t>(pq().getlength(rows, row, field))});
  }
  // A pending watch() attaches to the first row taken after it and is then spent; put() checks the
  // version for that row only.
  if (watchArmed_) {
    watchArmed_ = false;
    watchedId_ = currentId_;
  }
  boundId_ = currentId_;
  // The order values are read back from the record, so this has to come after the loop that fills
  // it.
  bound_ = key_ < 0 ? std::vector<ColumnValue>{} : keyValues(key_);
  atStart_ = false;
}

// Resets the reading position only. The record and the current row stay, so a put() before the
// next read still writes the row last taken.
void SqlServerTable::set(int key) {
  batch_.reset();
  key_ = key;
  atStart_ = true;
  bound_.clear();
  boundId_ = 0;
}

void SqlServerTable::next() {
  if (!watchArmed_ && batch_ && batchRow_ < pq().ntuples(batch_.get())) {
    takeRow(batch_.get(), batchRow_++);
    return;
  }
  batch_.reset();
  std::string list = keyList(key_);
  std::string where = keyCondition(key_);
  std::vector<ColumnValue> values;
  if (!atStart_) {
    values = bound_;
    values.emplace_back(boundId_);
    // Row values compare from left to right, with _id deciding between equal keys. After the row
    // with key 5 and id 7, ("k",_id)>($1,$2) with 5 and 7 goes on with key 5, id 8. Without _id,
    // the remaining rows of key 5 would be skipped whenever a batch ended among them.
    std::string after = key_ < 0 ? "_id>$1" : "(" + list + ",_id)>(" + params(1, values.size()) + ")";
    where = where.empty() ? after : where + " AND " + after;
  }
  std::string order = key_ < 0 ? "_id" : list + ",_id";
  // A watched read asks for a single row, which uses up its batch at once, so the following next()
  // queries the server again.
  PgResult rows = run("SELECT _id,_v," + columns_ + " FROM " + table_ + (where.empty() ? "" : " WHERE " + where) +
                          " ORDER BY " + order + " LIMIT " + std::to_string(watchArmed_ ? 1 : readAhead),
                      values);
  if (pq().ntuples(rows.get()) == 0) throw StorageError{errRecordNotAvailable};
  batch_ = std::move(rows);
  batchRow_ = 0;
  takeRow(batch_.get(), batchRow_++);
}

void SqlServerTable::get(int key) {
  batch_.reset();
  std::vector<ColumnValue> values = keyValues(key);
  if (schema_.keys()[static_cast<std::size_t>(key)].decl->optional() &&
      std::all_of(values.begin(), values.end(), isEmptyValue)) {
    throw StorageError{errRecordNotFound};
  }
  std::string where = "(" + keyList(key) + ")=(" + params(1, values.size()) + ")";
  if (!keyCondition(key).empty()) where += " AND " + keyCondition(key);
  PgResult rows = run("SELECT _id,_v," + columns_ + " FROM " + table_ + " WHERE " + where + " ORDER BY " +
                          keyList(key) + ",_id LIMIT 1",
                      values);
  if (pq().ntuples(rows.get()) == 0) throw StorageError{errRecordNotFound};
  // The order changes only once a row is found; from here next() goes on behind that row in this
  // key's order.
  key_ = key;
  takeRow(rows.get(), 0);
}

std::int64_t SqlServerTable::records() {
  PgResult rows = run("SELECT count(*) FROM " + table_, {});
  return std::stoll(pq().getvalue(rows.get(), 0, 0));
}

void SqlServerTable::add() {
  batch_.reset();
  std::vector<ColumnValue> values = recordValues();
  // RETURNING brings back the new id, the version and the values as the server stored them, so the
  // record and the position are set without a second query.
  PgResult rows = run("INSERT INTO " + table_ + "(" + columns_ + ") VALUES(" + params(1, values.size()) +
                          ") RETURNING _id,_v," + columns_,
                      values);
  watchedId_ = 0;
  takeRow(rows.get(), 0);
}

void SqlServerTable::put() {
  if (currentId_ == 0) throw StorageError{errRecordNotAvailable};
  batch_.reset();
  bool watched = watchedId_ == currentId_;
  // The watch is used up before the UPDATE runs, so it is gone even when the write fails.
  watchedId_ = 0;
  std::vector<ColumnValue> values = recordValues();
  std::string set;
  for (std::size_t c = 0; c < schema_.columns().size(); ++c) {
    set += quoteName(lower(schema_.columns()[c].name)) + "=$" + std::to_string(c + 1) + ",";
  }
  // The columns take $1 to $n, the id $n+1 and a watched version $n+2: with 3 columns the id is $4
  // and the version $5.
  std::size_t n = values.size();
  values.emplace_back(currentId_);
  std::string where = "_id=$" + std::to_string(n + 1);
  if (watched) {
    values.emplace_back(currentVersion_);
    where += " AND _v=$" + std::to_string(n + 2);
  }
  PgResult rows =
      run("UPDATE " + table_ + " SET " + set + "_v=_v+1 WHERE " + where + " RETURNING _id,_v," + columns_, values);
  // No row matched. For a watched record this means that its version moved on or that the row was
  // deleted; without a watch, only the id can have failed to match.
  if (pq().ntuples(rows.get()) == 0) throw StorageError{watched ? errRecordChanged : errRecordNotAvailable};
  takeRow(rows.get(), 0);
}

void SqlServerTable::erase() {
  if (currentId_ == 0) throw StorageError{errRecordNotAvailable};
  batch_.reset();
  PgResult rows = run("DELETE FROM " + table_ + " WHERE _id=$1", {ColumnValue(currentId_)});
  // The reading position is left alone, so next() goes on behind the deleted row.
  currentId_ = 0;
  watchedId_ = 0;
  if (std::string(pq().cmdTuples(rows.get())) == "0") throw StorageError{errRecordNotAvailable};
}

}  // namespace rt
