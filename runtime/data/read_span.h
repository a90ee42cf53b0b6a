// A span of reads over some of this thread's tables: while a ReadSpan lives, each of its tables
// reads under one read transaction of its own (one shared lock and one state of its file) instead
// of taking and giving up its locks at every get and every fetch of rows. A long scan with a
// look-up per group of records pays for its locks once per span instead of once per read.
//
// A held read keeps other openers of the file, other stations and other instances alike, from
// committing, so it never lasts long:
// - a table ends its held read and begins a new one at its first read once the read has been
//   held for `renewal` (100 ms unless given);
// - every held read of the thread ends before the thread waits: for an event, for the answer to a
//   message box or question, or in a sleep (the run-time's event loop calls releaseHeldReads);
// - every held read of the thread ends before any table of the thread writes, begins a stream or a
//   transaction, so that a write of this thread never waits on its own held read.
// What the span's reads see: each fetch reads one state of the file; between two held reads other
// stations' commits become visible. Reading on in an order (next, previous, views) continues from
// the key and record id last read, not from a count of rows, so a renewal neither skips nor repeats
// a record: a record another station adds ahead of the place read is met, one it adds behind is
// not, one it changes after its rows were fetched reads as fetched, one it deletes is not met once
// the rows beyond the place are fetched afresh.
//
// Tables of the SQL database kind and tables not open are left as they are; a table in two spans
// at once holds its reads until the last of them ends.
#pragma once

#include <chrono>
#include <initializer_list>
#include <vector>

#include "runtime/data/table.h"

namespace rt {

class ReadSpan {
 public:
  explicit ReadSpan(std::initializer_list<Table*> tables,
                    std::chrono::milliseconds renewal = std::chrono::milliseconds(100));
  ~ReadSpan();
  ReadSpan(const ReadSpan&) = delete;
  ReadSpan& operator=(const ReadSpan&) = delete;

 private:
  std::vector<Table*> tables_;
};

// Ends every read transaction this thread's spans hold; their tables' next reads begin new ones.
void releaseHeldReads() noexcept;

}  // namespace rt
