// Internal to runtime/data: the SQL text of a schema's storage (schema.h), for the table's
// implementation only.
//
// The rows are the table "records": `_id` (the row id), `_v` (the version), then one column per
// field element in order, texts compared by the collation NOCASE (key_collation.h), then the memo.
// Key k is the index "key<k+1>"; an optional key's index is partial, and every query that reads
// by it repeats the key's condition so that the index serves it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/expression.h"
#include "runtime/data/schema.h"

namespace rt {

// `name` in double quotes, inner quotes doubled.
std::string quoteName(std::string_view name);

std::string createTableSql(const Schema& schema);
std::string indexName(std::size_t key);
std::string createIndexSql(const Schema& schema, std::size_t key);
// "a","b" for the key's columns.
std::string keyColumnList(const Schema& schema, std::size_t key);
// The partial-index condition of an optional key ("" for others).
std::string keyCondition(const Schema& schema, std::size_t key);
// Every column in order, then the memo: the select and insert list of a record.
std::string allColumnList(const Schema& schema);
// The given columns in that order, without the memo.
std::string columnList(const Schema& schema, const std::vector<int>& columns);
// The SQL operator of a comparison ("<>" for NotEqual).
std::string comparisonSql(CompareOp op);

// The copy of a run of records of the file attached as "source" (schema `from`) into the table
// of schema `to`, each column from the source column `sources` names, from the source's memo
// (-2), or from a parameter (-1), in column order, then `to`'s memo from a parameter; parameters
// ?1 the id before the first new one, ?2 and ?3 the source ids the run lies after and ends at,
// the values from ?4 on. A memo that its column cannot hold unchanged is copied as NULL, which the
// column refuses.
std::string copyRecordsSql(const Schema& to, const Schema& from, const std::vector<int>& sources);

}  // namespace rt
