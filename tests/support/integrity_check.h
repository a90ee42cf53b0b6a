// SQLite's own integrity check of a table file, read without the run-time: "ok" when it passes.
// Its user links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace fixture {

inline std::string integrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  std::string result =
      sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  sqlite3_close(db);
  return result;
}

}  // namespace fixture
