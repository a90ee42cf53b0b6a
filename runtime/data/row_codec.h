// Internal to runtime/data: moving records between their byte image and the storage's columns.
//
// A STRING is stored without its trailing blanks and read back padded; a CSTRING up to its
// terminator; a PSTRING as the characters its length byte counts; a DECIMAL or PDECIMAL as its
// scaled integer; numbers as numbers. A key value is the column values of a key's components,
// as a position keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/data/column_value.h"
#include "runtime/data/schema.h"
#include "runtime/data/sqlite_handle.h"

namespace rt {

ColumnValue columnValue(const Column& column, const std::byte* record);
void bindValue(Statement& statement, int index, const ColumnValue& value);
// Negative, zero or positive as the column's value in record `a` sorts before, with or after its
// value in record `b`, texts compared as keys compare them (key_collation.h).
int compareColumn(const Column& column, const std::byte* a, const std::byte* b);
// True when the value is zero or blank: how an optional key knows records to leave out.
bool isEmptyValue(const ColumnValue& value);

// Binds every column and then the memo (when the schema has one) from parameter `first` on.
// Text parameters point into `record` and `memo`, which must outlive the statement's next step.
void bindRecord(Statement& statement, int first, const Schema& schema, const std::byte* record,
                const std::string& memo);
// Binds the given columns of the schema, in that order, from parameter `first` on; texts point
// into `record` as bindRecord's do.
void bindColumns(Statement& statement, int first, const Schema& schema, const std::vector<int>& columns,
                 const std::byte* record);
// Binds the memo, cut to the declared memo size, at parameter `index`; it points into `memo`.
void bindMemo(Statement& statement, int index, const Schema& schema, const std::string& memo);
// The columns whose bytes differ between two images of a record, in schema order: a column left
// out stores the same value from either image.
std::vector<int> changedColumns(const Schema& schema, const std::byte* before, const std::byte* after);

// Stores a column's value given as text (as the SQL database kind hands values over): numbers
// in decimal, "t"/"f" as 1/0, a DECIMAL's value scaled to its places. A text longer than its
// field is cut to the field's width on a whole UTF-8 character.
void storeColumnText(const Column& column, std::byte* record, std::string_view text);
// Zero, or blank/empty, as a cleared record holds it.
void clearColumn(const Column& column, std::byte* record);

// Reads every column and then the memo from result column `first` on into `record` and `memo`.
void readRecord(const Statement& statement, int first, const Schema& schema, std::byte* record, std::string* memo);
// Reads the given columns of the schema, in that order, from result column `first` on.
void readColumns(const Statement& statement, int first, const Schema& schema, const std::vector<int>& columns,
                 std::byte* record);

}  // namespace rt
