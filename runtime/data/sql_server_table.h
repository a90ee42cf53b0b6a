// Internal to runtime/data: the storage of a table of the SQL database kind (driver MSSQL), for
// the files of rt::Table (table*.cpp) only.
//
// The table's file name names a table of the owner's database ("dbo.County" is table county of
// schema dbo; names are folded to lower case, as PostgreSQL folds the unquoted names of the
// statements that read them). Its rows hold `_id` (the row id, which breaks ties between equal
// keys), `_v` (the version, raised by every write) and one column per field element: integers as
// bigint, decimals as numeric, REALs as double precision and texts, without trailing blanks, in
// the collation dbo.nocase, which compares them without regard to case. A key is an index over
// its columns; an optional key's a partial index that leaves out rows whose components are all
// zero or blank, and reading in that key's order leaves them out too.
//
// Reading on (next) fetches rows in batches, each an index seek after the last row read, and holds
// no lock between calls: a row another connection changes after its batch was fetched reads as
// fetched; a watched read always reads afresh.
//
// Failures throw StorageError (sql_connection.h); reading past the end gives 33, a key value not
// found 35, a put of a watched record another connection changed meanwhile 89.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/data/column_value.h"
#include "runtime/data/schema.h"
#include "runtime/data/sql_connection.h"

namespace rt {

class SqlServerTable {
 public:
  SqlServerTable(const Schema& schema, std::byte* record, std::string owner, std::string_view fileName);

  // Checks that the table exists with the declaration's columns (2 when missing, 47 otherwise).
  void open();
  // Makes the schema, the collation, the table and its key indexes; 52 (File Already Open) never:
  // an existing table is left as it is and answers 0.
  void create();

  void set(int key);  // -1: the order of the row ids
  void next();
  void get(int key);
  std::int64_t records();

  void watch() { watchArmed_ = true; }
  void add();
  void put();
  void erase();

 private:
  void takeRow(PGresult* rows, int row);
  std::vector<ColumnValue> recordValues() const;
  std::vector<ColumnValue> keyValues(int key) const;
  std::string keyList(int key) const;
  std::string keyCondition(int key) const;
  PgResult run(const std::string& sql, const std::vector<ColumnValue>& values);

  const Schema& schema_;
  std::byte* record_;
  std::string owner_;
  std::string fileName_;  // "dbo.County"
  std::string table_;     // "dbo"."county"
  std::string columns_;   // the field columns in order
  int key_ = -1;
  bool atStart_ = true;
  std::vector<ColumnValue> bound_;  // the order values of the last row read
  std::int64_t boundId_ = 0;
  std::int64_t currentId_ = 0;
  std::int64_t currentVersion_ = 0;
  bool watchArmed_ = false;
  std::int64_t watchedId_ = 0;
  PgResult batch_;  // rows fetched ahead in the current order, taken by next()
  int batchRow_ = 0;
};

}  // namespace rt
