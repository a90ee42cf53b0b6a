#include "runtime/data/stored_layout.h"

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/data/sqlite_handle.h"

namespace rt {

// What changes whenever the file may have: its schema's version, and the version of its content
// that the connection counts up at each of its own commits and at each read that finds the file
// changed by another.
using FileStamp = std::array<std::int64_t, 2>;

struct StoredLayoutRead {
  Statement schemaVersion;          // prepared once for the connection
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

StoredLayout readStoredLayout(sqlite3* db) {
  StoredLayout layout;
  Statement marks(db, "SELECT name, value FROM _tarvin");
  while (marks.step()) layout.marks[marks.text(0)] = marks.text(1);
  Statement columns(db, "PRAGMA table_info(records)");
  while (columns.step()) layout.columns.push_back(columns.text(1));
  Statement objects(db, "SELECT type, name, sql FROM sqlite_schema");
  while (objects.step()) layout.objects.push_back({objects.text(0), objects.text(1), objects.text(2)});
  return layout;
}

}  // namespace

const StoredLayout& storedLayoutOf(Database& db) {
  if (!db.layoutRead_) db.layoutRead_ = std::make_shared<StoredLayoutRead>();
  StoredLayoutRead& memo = *db.layoutRead_;
  FileStamp now = stampOf(memo, db.get());
  if (memo.readAt != now) {
    memo.readAt.reset();  // until the read below succeeds
    memo.layout = readStoredLayout(db.get());
    memo.readAt = now;
  }
  return memo.layout;
}

}  // namespace rt
