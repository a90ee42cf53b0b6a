#include "runtime/data/table_cipher.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>

#include "runtime/data/declaration.h"
#include "runtime/data/errors.h"
#include "runtime/data/sqlite_handle.h"

namespace rt {

namespace {

void applyOwnerKey(sqlite3* db, const TableDecl& decl) {
  checkSqlite(sqlite3_key_v2(db, "main", decl.owner.data(), static_cast<int>(decl.owner.size())), db);
}

}  // namespace

// A plain SQLite database starts with this text; an encrypted one starts with random salt. An
// empty file is a plain database that has no pages yet.
bool isPlainDatabase(const std::filesystem::path& file) {
  constexpr std::string_view header{"SQLite format 3\0", 16};
  std::array<char, 16> start{};
  std::ifstream in(file, std::ios::binary);
  in.read(start.data(), start.size());
  if (in.gcount() == 0) return true;
  return static_cast<std::size_t>(in.gcount()) == header.size() &&
         std::memcmp(start.data(), header.data(), header.size()) == 0;
}

bool encryptedByOwner(const TableDecl& decl) { return decl.encrypted && !decl.owner.empty(); }

void keyNewTableFile(sqlite3* db, const TableDecl& decl) {
  if (encryptedByOwner(decl)) applyOwnerKey(db, decl);
}

bool keyTableConnection(sqlite3* db, const std::filesystem::path& file, const TableDecl& decl) {
  if (!encryptedByOwner(decl) || isPlainDatabase(file)) return false;
  applyOwnerKey(db, decl);
  return true;
}

void keyTableFile(sqlite3* db, const std::filesystem::path& file, const TableDecl& decl) {
  if (!decl.encrypted || isPlainDatabase(file)) return;
  if (!keyTableConnection(db, file, decl)) throw StorageError{errAccessDenied};  // no password to key it with
  // The cipher tells a wrong key only when it reads the first page.
  int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if ((rc & 0xFF) == SQLITE_NOTADB) throw StorageError{errAccessDenied};
  checkSqlite(rc, db);
}

}  // namespace rt
