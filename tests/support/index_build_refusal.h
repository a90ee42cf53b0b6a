// An index build that fails, as a failing device or a full disk makes it fail, in the table files of
// one name: while an IndexBuildRefusal lives, every SQLite connection then opened on a file of
// that name is refused the creation of an index ("not authorized", which the run-time answers as
// 5). A file of another name builds its indexes as ever, so a create, which writes its new file
// under another name beside its target, still makes the file whole. Its user links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace fixture {

class IndexBuildRefusal {
 public:
  explicit IndexBuildRefusal(std::string fileName) {
    refusedName() = std::move(fileName);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
  }
  ~IndexBuildRefusal() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(onOpen)); }
  IndexBuildRefusal(const IndexBuildRefusal&) = delete;
  IndexBuildRefusal& operator=(const IndexBuildRefusal&) = delete;

 private:
  static std::string& refusedName() {
    static std::string name;
    return name;
  }
  static int refuseIndexes(void*, int action, const char*, const char*, const char*, const char*) {
    return action == SQLITE_CREATE_INDEX ? SQLITE_DENY : SQLITE_OK;
  }
  static int onOpen(sqlite3* db, const char**, const void*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && std::filesystem::path(file).filename() == refusedName()) {
      sqlite3_set_authorizer(db, refuseIndexes, nullptr);
    }
    return SQLITE_OK;
  }
};

}  // namespace fixture
