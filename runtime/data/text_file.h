// A text file of the ASCII driver: each record is one line (conversion logs, scan logs).
//
// add() appends the record's bytes without their trailing blanks as one line ending in CR LF,
// and hands it to the system at once, so a log survives the program's end however it ends.
// next() reads the following line into the record, cut or padded with blanks to its size
// (33 after the last line); lines may end in LF or CR LF. Errors go to the thread's error
// state as for tables: 2 or 3 for a missing file or folder on open, 37 when not open, 90 when a
// line cannot be written or the file cannot be closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/data/declaration.h"

namespace rt {

class TextFile {
 public:
  template <class Record>
  TextFile(const TableDecl& decl, Record& record)
      : TextFile(decl, reinterpret_cast<std::byte*>(&record), sizeof(Record)) {}
  TextFile(const TableDecl& decl, std::byte* record, std::size_t recordSize);
  ~TextFile() { close(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void open();
  void create();
  void close();
  bool isOpen() const { return file_ != nullptr; }
  std::string name() const { return name_.empty() ? decl_.fileName() : name_; }

  void set();
  void next();
  void add();
  std::int64_t records();

 private:
  const TableDecl& decl_;
  std::byte* record_;
  std::size_t size_;
  std::string name_;
  std::FILE* file_ = nullptr;
  long readAt_ = 0;  // offset of the next line to read
};

}  // namespace rt
