// The program-wide records of memory-resident tables start as zero bytes, as the suite's memory
// buffers do before anything is written to them: a field whose first byte is zero was never
// assigned, which the settings reports show as such.
#pragma once

#include <cstring>

template <class Record>
Record zeroedRecord() {
  Record record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  return record;
}
