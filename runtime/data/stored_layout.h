// Internal to runtime/data: what a table file holds besides its records, read once by a
// connection for as long as the file stays unchanged.
//
// A table opened again on the connection of an earlier open (the next layout a check tries, a
// kept connection) reads what the file stores only when the file may have changed since the
// connection last read it: a row or the schema written on that connection, or any commit of
// another connection, in this process or another.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rt {

class Database;

struct StoredLayout {
  struct Object {
    std::string type, name, sql;
  };
  std::map<std::string, std::string> marks;  // the file's own table of marks: name and value
  std::vector<std::string> columns;          // of the table of records, in their order
  std::vector<Object> objects;               // every table and index the file's schema holds

  // The mark of `name`; empty when the file has none.
  std::string mark(const std::string& name) const;
};

// The stored layout of the file of `db`, read within the caller's read transaction, which the
// connection then keeps (see above). Throws StorageError.
const StoredLayout& storedLayoutOf(Database& db);

}  // namespace rt
