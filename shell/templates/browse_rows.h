// The list queue of a browse: one entry per row on screen, each holding the displayed fields of
// a record (and any further fields the window keeps or computes for the row), the mark byte and
// the record's position.
//
// Fields are named as the lists name them: "BRW1::" and the record field's full name in
// capitals ("BRW1::RFT:SYSID"), then "BRW1::MARK" and "BRW1::POSITION". A list control bound
// to it shows the first fields, one a column; the mark is always 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/base/queue_view.h"
#include "runtime/base/value.h"

namespace shell {

struct BrowseRow {
  std::vector<rt::Value> values;  // one per column field, in column order
  std::string position;           // the view's position of the row's record
};

class BrowseRows final : public rt::QueueView {
 public:
  // `fields`: the record fields the rows hold, by their full names ("RFT:SysID").
  explicit BrowseRows(const std::vector<std::string>& fields);

  std::size_t records() const override { return rows_.size(); }
  std::size_t fieldCount() const override { return names_.size(); }
  std::string_view fieldName(std::size_t field) const override { return names_.at(field - 1); }
  rt::Value value(std::size_t row, std::size_t field) const override;

  // Rows from 1.
  BrowseRow& row(std::size_t n) { return rows_.at(n - 1); }
  const BrowseRow& row(std::size_t n) const { return rows_.at(n - 1); }
  void append(BrowseRow row) { rows_.push_back(std::move(row)); }
  void prepend(BrowseRow row) { rows_.insert(rows_.begin(), std::move(row)); }
  void remove(std::size_t n) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(n - 1)); }
  void clear() { rows_.clear(); }
  bool empty() const { return rows_.empty(); }

 private:
  std::vector<std::string> names_;
  std::size_t recordFields_;
  std::vector<BrowseRow> rows_;
};

}  // namespace shell
