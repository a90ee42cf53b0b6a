// A commit that fails, as a failing device or a full disk makes it fail, in the table files of one
// name: while a CommitRefusal lives, every SQLite connection then opened on a file of that name
// has each transaction that wrote refused at its commit, and SQLite undoes it. Transactions that
// only read end as ever, and a file of another name commits as ever. Its user links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace fixture {

class CommitRefusal {
 public:
  explicit CommitRefusal(std::string fileName) {
    refusedName() = std::move(fileName);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
  }
  ~CommitRefusal() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(onOpen)); }
  CommitRefusal(const CommitRefusal&) = delete;
  CommitRefusal& operator=(const CommitRefusal&) = delete;

 private:
  static std::string& refusedName() {
    static std::string name;
    return name;
  }
  static int refuse(void*) { return 1; }
  static int onOpen(sqlite3* db, const char**, const void*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && std::filesystem::path(file).filename() == refusedName()) {
      sqlite3_commit_hook(db, refuse, nullptr);
    }
    return SQLITE_OK;
  }
};

}  // namespace fixture
