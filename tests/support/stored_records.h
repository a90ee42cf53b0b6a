// What a table file holds: every record in the order of a key, read by a table of the calling
// thread's own, so that the test's own buffers and positions stay as they are.
#pragma once

#include <vector>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"

namespace fixture {

template <class Record>
std::vector<Record> stored(const rt::TableDecl& decl, const rt::KeyDecl& key) {
  Record record;
  rt::Table table(decl, record);
  table.open();
  std::vector<Record> records;
  table.set(key);
  for (table.next(); rt::errorCode() == 0; table.next()) records.push_back(record);
  return records;
}

}  // namespace fixture
