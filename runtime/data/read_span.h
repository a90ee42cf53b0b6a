// A span of reads over some of this thread's tables: while a ReadSpan lives, its tables read under
// held read transactions (one shared lock and one state of each file) instead of taking and giving
// up their locks at every get and every fetch of rows. A long scan with a look-up per group of
// records pays for its locks once per span instead of once per read.
//
// A held read keeps other openers of the file, other stations and other instances alike, from
// committing, so it never lasts long:
// - the held reads of all the thread's spans begin together, at the first read of any of their
//   tables, each taken without waiting while another is held (when a file is busy every held read
//   ends and they are taken again): a span so sees another station's commit over several files
//   whole or not at all, and never holds one file while it waits for another;
// - at the thread's next run-time call of any kind (a read or write of any table, a text-file or
//   debug-log line, a window call, a sleep) they all end once they were held for `renewal` (100 ms
//   unless given; the shortest of the thread's spans), and at once when another opener of one of
//   their files waits to write; the next read begins them again;
// - every held read of the thread ends before the thread waits: for an event, for the answer to a
//   message box or question, or in a sleep (the run-time's event loop calls releaseHeldReads);
// - every held read of the thread ends before any table of the thread writes, begins a stream or a
//   transaction, so that a write of this thread never waits on its own held read.
// Work of the program's own that runs long without run-time calls (sorting, computing a report)
// calls releaseHeldReads before it.
//
// What the span's reads see: each fetch reads one state of the files; between two held reads other
// stations' commits become visible. Reading on in an order (next, previous, views) continues from
// the key and record id last read, not from a count of rows, so a renewal neither skips nor repeats
// a record: a record another station adds ahead of the place read is met, one it adds behind is
// not, one it changes after its rows were fetched reads as fetched, one it deletes is not met once
// the rows beyond the place are fetched afresh.
//
// Tables of the SQL database kind and tables not open are left as they are, and so is a table
// whose stream or transaction reads in its own; a table in two spans at once holds its reads until
// the last of them ends.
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
  friend class Table;
  // Begins the held reads of this thread's spans together unless they are held; throws 32 when
  // another writer keeps them out for as long as a write would wait.
  static void holdReads();

  std::vector<Table*> tables_;
  std::chrono::milliseconds renewal_;
};

// Ends every read transaction this thread's spans hold; their tables' next reads begin new ones.
void releaseHeldReads() noexcept;

// At a run-time call: ends this thread's held reads once their renewal time has passed or another
// opener of one of their files waits to write.
void releaseDueReads() noexcept;

}  // namespace rt
