// A read-only view over one table: its records in a key order or an order text, limited by a
// filter over bound names.
//
// Order: a key, or a text of terms separated by commas ("+RFL:RFT_SysID", "+UPPER(RDF:RDFCode)",
// "-GLT:DATE"), each a field of the table, UPPER() allowed (strings compare without case anyway).
// When the terms are the leading fields of a key, the view reads through that key (and, for an
// optional key, leaves out the records the key leaves out).
//
// Filter: an expression of runtime/base ("RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID AND ..."),
// evaluated with the table's record bound under its prefix. When the filter is only comparisons
// joined by AND, each comparison of a field of the table with a constant or another name is
// handed to the storage with the value the name has when the view is set, opened or reset, so a
// filtered view reads O(log n) per record; whatever remains is checked record by record.
//
// The view reads into the table's record buffer and moves the table's place: opened after the
// table was set or reset in the view's key, it reads on from there (as the browses expect);
// set() goes to the start. next()/previous() give 33 past the last record; position() and
// reset() find a record's place again. A bad order or filter text fails open() with 80.
//
// Fields: a view may read only some fields of the record (setFields); the others then read blank
// and the record cannot be put (table.h, Table::Order::fields). The order's fields are read in any
// case, and every field is read while part of the filter is checked record by record.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/expression.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/table.h"

namespace rt {

class View {
 public:
  View(Table& table, const KeyDecl& key, std::string filter = {});
  View(Table& table, std::string order, std::string filter = {});

  // Takes effect at the next open().
  void setFilter(std::string filter) { filterText_ = std::move(filter); }
  // Records fetched per read (the view's read-ahead property); 0 lets the table choose.
  void setReadAhead(std::size_t rows) { readAhead_ = rows; }
  // The fields of the table's record buffer the reads fill (GLT.TYPE, GLT.AMT, ...); a field outside
  // the buffer fails open() with 80. Takes effect at the next open().
  template <class... Fields>
  void setFields(const Fields&... fields) {
    fieldSpans_ = {{reinterpret_cast<const std::byte*>(&fields), sizeof(Fields)}...};
  }

  void open();
  void close();
  bool isOpen() const { return open_; }
  void set();
  void next();
  void previous();
  std::string position() const;
  void reset(std::string_view position);

 private:
  void read(int direction);
  bool readOrder();
  // Makes the table's order for this view, with the filter's comparisons handed down as they
  // stand now.
  void makeOrder();
  // Hands the order to the table.
  void apply(bool keepPlace);
  bool filterMatches() const;
  // The columns of the record's bytes that setFields named; false when one lies outside it.
  bool findFieldColumns();

  Table& table_;
  const KeyDecl* key_ = nullptr;
  std::string orderText_;
  std::string filterText_;
  std::size_t readAhead_ = 0;
  std::vector<std::pair<const std::byte*, std::size_t>> fieldSpans_;  // setFields: where and how long
  std::vector<int> fieldColumns_;
  bool open_ = false;
  bool ordered_ = false;                     // base_ was read from the key or the order text
  Table::Order base_;                        // order columns and key, without the filter
  Table::Order applied_;                     // what the table was last given
  std::optional<std::string> filterParsed_;  // the filter text filter_ was parsed from
  std::optional<Expression> filter_;
  bool checkEachRecord_ = false;  // part of the filter is not handed down
  std::shared_ptr<RecordBinding> record_;
};

}  // namespace rt
