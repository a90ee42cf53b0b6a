#include "runtime/data/table_cipher.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/data/declaration.h"
#include "runtime/data/derived_keys.h"
#include "runtime/data/errors.h"
#include "runtime/data/sqlite_handle.h"

namespace rt {

namespace {

void applyKeyData(sqlite3* db, std::string_view keyData) {
  checkSqlite(sqlite3_key_v2(db, "main", keyData.data(), static_cast<int>(keyData.size())), db);
}

// The owner password's key over the file's salt, derived once per process; a file too short to
// hold a salt is keyed with the password itself, and its first read tells that it is no table.
std::string ownerKeyData(const std::filesystem::path& file, const TableDecl& decl) {
  std::optional<FileSalt> salt = saltOf(file);
  return salt ? rawKeyData(decl.owner, *salt) : std::string(decl.owner);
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
  if (encryptedByOwner(decl)) applyKeyData(db, freshKeyData(decl.owner));
}

bool keyTableConnection(sqlite3* db, const std::filesystem::path& file, const TableDecl& decl) {
  if (!encryptedByOwner(decl) || isPlainDatabase(file)) return false;
  applyKeyData(db, ownerKeyData(file, decl));
  return true;
}

std::string attachKey(const std::filesystem::path& file, const TableDecl& decl) {
  if (!encryptedByOwner(decl) || isPlainDatabase(file)) return {};
  return ownerKeyData(file, decl);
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
