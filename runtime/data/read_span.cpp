#include "runtime/data/read_span.h"

#include <algorithm>

namespace rt {

namespace {

// The tables this thread's spans keep, once per span.
std::vector<Table*>& keptTables() {
  thread_local std::vector<Table*> tables;
  return tables;
}

}  // namespace

ReadSpan::ReadSpan(std::initializer_list<Table*> tables, std::chrono::milliseconds renewal) : tables_(tables) {
  for (Table* table : tables_) {
    if (table->readsKept_++ == 0) table->readRenewal_ = renewal;
    keptTables().push_back(table);
  }
}

ReadSpan::~ReadSpan() {
  std::vector<Table*>& kept = keptTables();
  for (Table* table : tables_) {
    if (--table->readsKept_ == 0) table->endHeldRead();
    kept.erase(std::find(kept.begin(), kept.end(), table));
  }
}

void releaseHeldReads() noexcept {
  for (Table* table : keptTables()) table->endHeldRead();
}

}  // namespace rt
