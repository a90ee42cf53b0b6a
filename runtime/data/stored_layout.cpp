#include "runtime/data/stored_layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/data/sqlite_handle.h"

namespace rt {

// What changes whenever the file may have: its schema's version, and the version of its content
// that the connection counts up at each of its own commits and at each read that finds the file
// changed by another.
using FileStamp = std::array<std::int64_t, 2>;

struct StoredLayoutRead {
  Statement schemaVersion;          // prepared once for the connection
  Statement parts;                  // the file's marks, columns and objects, prepared once too
  std::optional<FileStamp> readAt;  // the file's stamp when `layout` was read
  StoredLayout layout;
};

std::string StoredLayout::mark(const std::string& name) const {
  auto found = marks.find(name);
  return found == marks.end() ? std::string() : found->second;
}

namespace {

// Read in the caller's read transaction: the schema's version is its first read, after which the
// content's version is that of the file as the transaction reads it.
FileStamp stampOf(StoredLayoutRead& memo, sqlite3* db) {
  if (!memo.schemaVersion) memo.schemaVersion = Statement(db, "PRAGMA schema_version");
  memo.schemaVersion.step();
  std::int64_t schema = memo.schemaVersion.integer(0);
  memo.schemaVersion.reset();
  unsigned int content = 0;
  checkSqlite(sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &content), db);
  return {schema, content};
}

// The marks, the columns of the records in their order and the schema's objects in theirs, in one
// read: a row's first column tells which of the three it is.
constexpr std::string_view partsSql =
    "SELECT 0, 0, name, value, NULL FROM _tarvin"
    " UNION ALL SELECT 1, cid, name, NULL, NULL FROM pragma_table_info('records')"
    " UNION ALL SELECT 2, rowid, type, name, sql FROM sqlite_schema ORDER BY 1, 2";

StoredLayout readStoredLayout(StoredLayoutRead& memo, sqlite3* db) {
  if (!memo.parts) memo.parts = Statement(db, partsSql);
  Statement& parts = memo.parts;
  StoredLayout layout;
  try {
    while (parts.step()) {
      switch (parts.integer(0)) {
        case 0: layout.marks[parts.text(2)] = parts.text(3); break;
        case 1: layout.columns.push_back(parts.text(2)); break;
        default: layout.objects.push_back({parts.text(2), parts.text(3), parts.text(4)}); break;
      }
    }
  } catch (...) {
    parts.reset();
    throw;
  }
  parts.reset();
  return layout;
}

}  // namespace

const StoredLayout& storedLayoutOf(Database& db) {
  if (!db.layoutRead_) db.layoutRead_ = std::make_shared<StoredLayoutRead>();
  StoredLayoutRead& memo = *db.layoutRead_;
  FileStamp now = stampOf(memo, db.get());
  if (memo.readAt != now) {
    memo.readAt.reset();  // until the read below succeeds
    memo.layout = readStoredLayout(memo, db.get());
    memo.readAt = now;
  }
  return memo.layout;
}

}  // namespace rt
