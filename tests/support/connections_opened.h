// Counts the SQLite connections the process opens on files whose name starts with a given text
// (a table file, or a create's new file for it), while the counter lives.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>

namespace fixture {

class ConnectionsOpened {
 public:
  explicit ConnectionsOpened(std::string fileStart) {
    start() = std::move(fileStart);
    count() = 0;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
  }
  ~ConnectionsOpened() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(onOpen)); }
  ConnectionsOpened(const ConnectionsOpened&) = delete;
  ConnectionsOpened& operator=(const ConnectionsOpened&) = delete;
  int operator()() const { return count(); }

 private:
  static int& count() {
    static int opened = 0;
    return opened;
  }
  static std::string& start() {
    static std::string text;
    return text;
  }
  static int onOpen(sqlite3* db, const char**, const void*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && std::filesystem::path(file).filename().string().starts_with(start())) ++count();
    return SQLITE_OK;
  }
};

}  // namespace fixture
