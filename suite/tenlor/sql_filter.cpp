/*
 * Collects conditions and their values side by side, so that the n-th placeholder in the joined
 * text matches the n-th value bound.
 */
#include "suite/tenlor/sql_filter.h"

void SQLFilterClass::add(std::string_view condition, std::vector<rt::ColumnValue> values) {
  std::string numbered;
  for (char c : condition) {
    if (c == '?') {
      // Numbering continues across conditions: after one value, "a=? OR b=?" becomes "(a=$2 OR
      // b=$3)". The parentheses keep that OR from reaching past the joining AND.
      numbered += "$" + std::to_string(values_.size() + 1);
      if (!values.empty()) {
        values_.push_back(std::move(values.front()));
        values.erase(values.begin());
      } else {
        values_.emplace_back(std::string());
      }
    } else {
      numbered += c;
    }
  }
  conditions_.push_back("(" + numbered + ")");
}

std::string SQLFilterClass::text() const {
  if (conditions_.empty()) return "1=0";
  std::string joined;
  for (const std::string& condition : conditions_) joined += (joined.empty() ? "" : " AND ") + condition;
  return joined;
}

void SQLFilterClass::bind(rt::SqlQuery& query) const {
  for (const rt::ColumnValue& value : values_) query.add(value);
}
