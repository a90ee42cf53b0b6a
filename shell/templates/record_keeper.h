// Keeps a table's record buffer, and the record the table stands on, across a call that reads
// other records of the same table on this thread (a child form, a list filled through the
// buffer): when the keeper goes, the buffer holds again what it held and the table stands on
// the same record, so that a later write or delete acts on the caller's record.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/data/table.h"

namespace shell {

class RecordKeeper {
 public:
  RecordKeeper(rt::Table& table, const rt::KeyDecl& primary);
  ~RecordKeeper();
  RecordKeeper(const RecordKeeper&) = delete;
  RecordKeeper& operator=(const RecordKeeper&) = delete;

 private:
  rt::Table& table_;
  const rt::KeyDecl& primary_;
  std::vector<std::byte> bytes_;
  std::string position_;  // empty: the table stood on no record
};

}  // namespace shell
