// An index build that fails, as a failing device or a full disk makes it fail, in the table files of
// one name: while an IndexBuildRefusal lives, every SQLite connection then opened on a file of
// that name, or on a create's new file for it ("<name>.<process>.new"), is refused the creation of
// an index ("not authorized", which the run-time answers as 5) once it has dropped one. So a create
// still makes the file whole with its indexes, and the build at the end of a stream, which makes
// again the indexes the stream left out, fails. A file of another name builds its indexes as ever.
// Its user links SQLite.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace fixture {

class IndexBuildRefusal {
 public:
  explicit IndexBuildRefusal(std::string fileName) {
    refusedName() = std::move(fileName);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
  }
  ~IndexBuildRefusal() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(onOpen));
    droppedAnIndex().clear();
  }
  IndexBuildRefusal(const IndexBuildRefusal&) = delete;
  IndexBuildRefusal& operator=(const IndexBuildRefusal&) = delete;

 private:
  static std::string& refusedName() {
    static std::string name;
    return name;
  }
  // By connection: whether it dropped an index since it was opened.
  static std::map<sqlite3*, bool>& droppedAnIndex() {
    static std::map<sqlite3*, bool> dropped;
    return dropped;
  }
  static bool refusedFile(const std::string& name) {
    const std::string& refused = refusedName();
    return name == refused || (name.starts_with(refused + ".") && name.ends_with(".new"));
  }
  static int refuseIndexes(void* db, int action, const char*, const char*, const char*, const char*) {
    bool& dropped = droppedAnIndex()[static_cast<sqlite3*>(db)];
    if (action == SQLITE_DROP_INDEX) dropped = true;
    return action == SQLITE_CREATE_INDEX && dropped ? SQLITE_DENY : SQLITE_OK;
  }
  static int onOpen(sqlite3* db, const char**, const void*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file != nullptr && refusedFile(std::filesystem::path(file).filename().string())) {
      droppedAnIndex()[db] = false;
      sqlite3_set_authorizer(db, refuseIndexes, db);
    }
    return SQLITE_OK;
  }
};

}  // namespace fixture
