/*
 * Builds the SQL text for a schema's SQLite storage; nothing here runs it. The table, its indexes,
 * the column lists and the copy between files are all derived from the same schema, with names
 * passed through quoteName(). Column order is the contract between them: createTableSql() lays the
 * fields out in schema order with the memo last, and allColumnList() and copyRecordsSql() follow
 * the same order.
 */
#include "runtime/data/storage_sql.h"

namespace rt {

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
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
  // INTEGER PRIMARY KEY makes _id SQLite's own row id, so reading by it needs no further index.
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
  // The memo gets no COLLATE, so unlike the other texts it compares byte by byte.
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

// The parts are joined by OR, so one filled component keeps a row in the index: for a text a and a
// number b the result is ("a"<>'' OR "b"<>0), and only a row with both empty is left out.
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
  // With an optional unique key the condition also limits the uniqueness, so many rows may have an
  // empty key.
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

// The numbers index the schema's columns directly, so the -1 and -2 that copyRecordsSql() accepts
// must not be passed here.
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

namespace {

// The source's memo as the text column `to` stores it once assigned, or NULL where it would not
// be the memo unchanged: longer than the column holds, or holding a zero byte. A STRING column
// stores it without its trailing blanks.
std::string memoCopySql(const Column& to, const std::string& memo) {
  bool string = to.kind == FieldKind::String;
  std::string stored = string ? "rtrim(" + memo + ",' ')" : memo;
  // A column of size 20 takes 20 bytes as a STRING and 19 otherwise. The cast to BLOB makes length
  // count bytes instead of characters, and keeps it from stopping at a zero byte.
  std::size_t room = string ? to.size : to.size - 1;
  return "CASE WHEN length(CAST(" + stored + " AS BLOB))<=" + std::to_string(room) + " AND instr(CAST(" + memo +
         " AS BLOB),x'00')=0 THEN " + stored + " END";
}

}  // namespace

std::string copyRecordsSql(const Schema& to, const Schema& from, const std::vector<int>& sources) {
  // New ids run on without gaps whatever the source's are: with ?1 = 100 and source ids 11, 14 and
  // 20, the copies get 101, 102 and 103. _v is not in the insert list and starts at its default of
  // 1.
  std::string values = "?1+row_number() OVER (ORDER BY _id)";
  int parameter = 4;
  for (std::size_t c = 0; c < sources.size(); ++c) {
    int source = sources[c];
    if (source >= 0) {
      values += "," + quoteName(from.columns()[static_cast<std::size_t>(source)].name);
    } else if (source == -2) {
      values += "," + memoCopySql(to.columns()[c], quoteName(from.memoColumn()));
    } else {
      // Only columns without a source use up a number, so the caller must bind in this order:
      // sources {0, -1, -2, -1} give ?4 to the second column, ?5 to the fourth and ?6 to the memo.
      values += ",?" + std::to_string(parameter++);
    }
  }
  if (to.hasMemo()) values += ",?" + std::to_string(parameter);
  return "INSERT INTO \"main\".records(_id," + allColumnList(to) + ") SELECT " + values +
         " FROM \"source\".records WHERE _id>?2 AND _id<=?3 ORDER BY _id";
}

}  // namespace rt
