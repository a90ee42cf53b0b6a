#include "runtime/data/storage_sql.h"

namespace rt {

std::string quoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string indexName(std::size_t key) { return "key" + std::to_string(key + 1); }

std::string createTableSql(const Schema& schema) {
  std::string sql = "CREATE TABLE records(_id INTEGER PRIMARY KEY, _v INTEGER NOT NULL DEFAULT 1";
  for (const Column& column : schema.columns()) {
    sql += ", " + quoteName(column.name);
    if (column.isText()) {
      sql += " TEXT COLLATE NOCASE NOT NULL DEFAULT ''";
    } else if (isReal(column.kind)) {
      sql += " REAL NOT NULL DEFAULT 0";
    } else {
      sql += " INTEGER NOT NULL DEFAULT 0";
    }
  }
  if (schema.hasMemo()) sql += ", " + quoteName(schema.memoColumn()) + " TEXT NOT NULL DEFAULT ''";
  return sql + ")";
}

std::string keyColumnList(const Schema& schema, std::size_t key) {
  std::string list;
  for (int c : schema.keys()[key].columns) {
    if (!list.empty()) list += ",";
    list += quoteName(schema.columns()[static_cast<std::size_t>(c)].name);
  }
  return list;
}

std::string keyCondition(const Schema& schema, std::size_t key) {
  if (!schema.keys()[key].decl->optional()) return {};
  std::string condition;
  for (int c : schema.keys()[key].columns) {
    const Column& column = schema.columns()[static_cast<std::size_t>(c)];
    if (!condition.empty()) condition += " OR ";
    condition += quoteName(column.name) + (column.isText() ? "<>''" : "<>0");
  }
  return "(" + condition + ")";
}

std::string createIndexSql(const Schema& schema, std::size_t key) {
  std::string sql = schema.keys()[key].decl->unique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
  sql += indexName(key) + " ON records(" + keyColumnList(schema, key) + ")";
  std::string condition = keyCondition(schema, key);
  if (!condition.empty()) sql += " WHERE " + condition;
  return sql;
}

std::string allColumnList(const Schema& schema) {
  std::string list;
  for (const Column& column : schema.columns()) {
    if (!list.empty()) list += ",";
    list += quoteName(column.name);
  }
  if (schema.hasMemo()) list += "," + quoteName(schema.memoColumn());
  return list;
}

std::string columnList(const Schema& schema, const std::vector<int>& columns) {
  std::string list;
  for (int c : columns) {
    if (!list.empty()) list += ",";
    list += quoteName(schema.columns()[static_cast<std::size_t>(c)].name);
  }
  return list;
}

std::string comparisonSql(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "=";
    case CompareOp::NotEqual: return "<>";
    case CompareOp::Less: return "<";
    case CompareOp::Greater: return ">";
    case CompareOp::LessOrEqual: return "<=";
    case CompareOp::GreaterOrEqual: return ">=";
  }
  return "=";
}

}  // namespace rt
