// The storage schema of a declaration: one column per field element, one index per key (its SQL
// text is storage_sql.h's).
//
// Columns: integers, dates, times and decimals (as scaled integers) are INTEGER, SREAL and REAL
// are REAL, strings are TEXT without their trailing blanks and compare without regard to case.
// An old set's memo is one more TEXT column. Every record also has its id (`_id`, which orders
// the file physically and breaks ties between equal keys) and a version (`_v`, raised by every
// write, which tells a watched record that changed elsewhere).
//
// A key is an index over its columns; a unique key a unique index; an optional key a partial
// index that leaves out records whose components are all zero or blank. A GROUP component stands
// for the columns of its fields, and the key's signature tells it from those fields named one by
// one, as the file keeps the group as one key segment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/data/declaration.h"

namespace rt {

struct Column {
  std::string name;  // as the file names it
  FieldKind kind;
  std::uint32_t offset;
  std::uint32_t size;
  std::uint8_t places;

  bool isText() const { return rt::isText(kind); }
};

struct KeyColumns {
  const KeyDecl* decl;
  std::vector<int> columns;  // indexes into Schema::columns
  // Which of them a GROUP component stands for ("G<first>+<count>" each, empty for none): a key
  // over a group as one component is another key than one over the group's fields.
  std::string groups;
};

class Schema {
 public:
  explicit Schema(const TableDecl& decl);

  const TableDecl& decl() const { return *decl_; }
  const std::vector<Column>& columns() const { return columns_; }
  const std::vector<KeyColumns>& keys() const { return keys_; }
  bool hasMemo() const { return decl_->memoSize > 0; }
  const std::string& memoColumn() const { return memoColumn_; }

  // The shape of the record and of the keys as the file keeps them; a file opens only with a
  // declaration of the same signatures.
  std::string layoutSignature() const;
  std::string keySignature() const;
  // Which keys are primary ("P" or "-" per key): files written since it is kept hold it beside
  // the key signature, so that layouts differing only there are told apart; a file without it
  // opens as its key signature alone allows.
  std::string primarySignature() const;

  // Takes the column names a file was created with (same signature, other field names).
  void useColumnNames(const std::vector<std::string>& names);

 private:
  const TableDecl* decl_;
  std::vector<Column> columns_;
  std::string memoColumn_;
  std::vector<KeyColumns> keys_;
};

}  // namespace rt
