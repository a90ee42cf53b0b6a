// `SQLFilterClass`: the conditions of a WHERE clause, collected one by one with their values.
// Each condition is a fixed text of the caller's catalogue whose values stand as "?"; the filter
// numbers them $1, $2 ... in the order given, so values are always bound, never written into the
// text. The conditions are joined with AND; no condition reads "1=0", which finds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/column_value.h"
#include "runtime/data/sql_server.h"

class SQLFilterClass {
 public:
  void add(std::string_view condition, std::vector<rt::ColumnValue> values = {});
  bool empty() const { return conditions_.empty(); }
  std::string text() const;
  // Binds the values to a query made of the caller's select text followed by text().
  void bind(rt::SqlQuery& query) const;

 private:
  std::vector<std::string> conditions_;
  std::vector<rt::ColumnValue> values_;
};
