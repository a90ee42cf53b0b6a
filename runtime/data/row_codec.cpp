/*
 * Moves field values between a record's byte image and SQLite parameters, SQLite result columns,
 * plain text and ColumnValue. Each path splits columns into text, real and integer kinds, decimals
 * counting as integers, and shares the same small load and store helpers, so a kind is laid out in
 * one way wherever it is written. Whole-record binding and reading both walk the schema's columns
 * in order and put the memo last, so the SQL must list its columns in that order too. The code
 * keeps no state of its own between calls.
 */
#include "runtime/data/row_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "runtime/base/text.h"
#include "runtime/data/byte_access.h"
#include "runtime/data/key_collation.h"
#include "runtime/data/sql_server.h"

namespace rt {

namespace {

// The view points into the record, so it holds only while those bytes stay unchanged. The length
// is bounded by the field whatever the bytes say: a PSTRING of 10 bytes whose length byte is 200
// yields 9 characters.
std::string_view textOf(const Column& column, const std::byte* record) {
  const char* at = reinterpret_cast<const char*>(record + column.offset);
  switch (column.kind) {
    case FieldKind::String: return clip({at, column.size});
    case FieldKind::CString: return {at, strnlen(at, column.size - 1)};
    default:  // PString
      return {at + 1, std::min<std::size_t>(static_cast<unsigned char>(at[0]), column.size - 1)};
  }
}

// Writes the full width of the field, so nothing of a longer earlier value stays behind: "abc"
// into a STRING of 5 becomes "abc" and two blanks. The cut counts bytes, and a CSTRING keeps at
// least one zero at its end.
void storeText(const Column& column, std::byte* record, const char* text, std::size_t length) {
  char* at = reinterpret_cast<char*>(record + column.offset);
  switch (column.kind) {
    case FieldKind::String:
      length = std::min<std::size_t>(length, column.size);
      std::memcpy(at, text, length);
      std::memset(at + length, ' ', column.size - length);
      break;
    case FieldKind::CString:
      length = std::min<std::size_t>(length, column.size - 1);
      std::memcpy(at, text, length);
      std::memset(at + length, 0, column.size - length);
      break;
    default:  // PString
      length = std::min<std::size_t>(length, column.size - 1);
      at[0] = static_cast<char>(length);
      std::memcpy(at + 1, text, length);
      std::memset(at + 1 + length, 0, column.size - 1 - length);
      break;
  }
}

// Widening to 64 bits keeps unsigned kinds positive: a ULong with all bits set gives 4294967295,
// not -1. Decimals come back unscaled, so 12.34 with two places is 1234.
std::int64_t integerOf(const Column& column, const std::byte* record) {
  const std::byte* at = record + column.offset;
  const auto* bytes = reinterpret_cast<const unsigned char*>(at);
  switch (column.kind) {
    case FieldKind::Byte: return loadAt<std::uint8_t>(at);
    case FieldKind::Short: return loadAt<std::int16_t>(at);
    case FieldKind::UShort: return loadAt<std::uint16_t>(at);
    case FieldKind::ULong: return loadAt<std::uint32_t>(at);
    case FieldKind::Decimal: return bcd::read(bytes, column.size, false);
    case FieldKind::PDecimal: return bcd::read(bytes, column.size, true);
    default: return loadAt<std::int32_t>(at);  // Long, Date, Time
  }
}

// The casts keep the low bits of a value too large for its field and raise no error: 300 into a
// Byte is stored as 44.
void storeInteger(const Column& column, std::byte* record, std::int64_t value) {
  std::byte* at = record + column.offset;
  auto* bytes = reinterpret_cast<unsigned char*>(at);
  switch (column.kind) {
    case FieldKind::Byte: saveAt(at, static_cast<std::uint8_t>(value)); break;
    case FieldKind::Short: saveAt(at, static_cast<std::int16_t>(value)); break;
    case FieldKind::UShort: saveAt(at, static_cast<std::uint16_t>(value)); break;
    case FieldKind::ULong: saveAt(at, static_cast<std::uint32_t>(value)); break;
    case FieldKind::Decimal: bcd::write(bytes, column.size, false, value); break;
    case FieldKind::PDecimal: bcd::write(bytes, column.size, true, value); break;
    default: saveAt(at, static_cast<std::int32_t>(value)); break;
  }
}

bool isRealKind(FieldKind kind) { return kind == FieldKind::SReal || kind == FieldKind::Real; }

double realOf(const Column& column, const std::byte* record) {
  return column.kind == FieldKind::SReal ? loadAt<float>(record + column.offset)
                                         : loadAt<double>(record + column.offset);
}

}  // namespace

void storeColumnText(const Column& column, std::byte* record, std::string_view text) {
  if (column.isText()) {
    // CSTRING and PSTRING give up one byte, for the terminator or the length.
    std::size_t width = column.kind == FieldKind::String ? column.size : column.size - 1;
    storeText(column, record, text.data(), wholeCharacters(text, width));
    return;
  }
  // Text columns have returned by now, so a string field holding "t" keeps its letter.
  if (text == "t" || text == "f") {
    storeInteger(column, record, text == "t" ? 1 : 0);
  } else if (column.kind == FieldKind::SReal) {
    saveAt(record + column.offset, static_cast<float>(sqlReal(text)));
  } else if (column.kind == FieldKind::Real) {
    saveAt(record + column.offset, sqlReal(text));
  } else if (std::optional<Decimal> value = Decimal::parse(text)) {
    // Decimal text is tried before the route through double, which would lose digits of large
    // values. "12.34" into a field with two places is stored as 1234.
    storeInteger(column, record, static_cast<std::int64_t>(value->unitsAt(column.places)));
  } else {
    // A double's text (with an exponent) into a whole-number or decimal field: its units, cut
    // toward zero; what no 64-bit number holds (infinities, NaN, beyond its range) is 0.
    double units = std::trunc(sqlReal(text) * std::pow(10.0, column.places));
    // The limit lies just under 2^63 (about 9.223e18), so the cast below stays defined; NaN fails
    // the comparison and so becomes 0. "1.5e3" with two places gives 150000 units.
    bool held = std::fabs(units) < 9.2e18;
    storeInteger(column, record, held ? static_cast<std::int64_t>(units) : 0);
  }
}

// Goes through the same store helpers as real values, so a STRING is filled with blanks, the other
// text kinds with zero bytes, and a decimal gets its own encoding of zero.
void clearColumn(const Column& column, std::byte* record) {
  if (column.isText()) {
    storeText(column, record, "", 0);
  } else if (column.kind == FieldKind::SReal) {
    saveAt(record + column.offset, 0.0F);
  } else if (column.kind == FieldKind::Real) {
    saveAt(record + column.offset, 0.0);
  } else {
    storeInteger(column, record, 0);
  }
}

// Text is copied out of the record, so the value stays good after the buffer is overwritten. The
// order of tests matters: integerOf would treat a text or real column as a 32-bit integer.
ColumnValue columnValue(const Column& column, const std::byte* record) {
  if (column.isText()) return std::string(textOf(column, record));
  if (isRealKind(column.kind)) return realOf(column, record);
  return integerOf(column, record);
}

// Numbers are compared rather than subtracted, since a difference of two 64-bit values can
// overflow. A NaN is neither less nor greater, so it compares as equal to any number.
int compareColumn(const Column& column, const std::byte* a, const std::byte* b) {
  if (column.isText()) return compareFolded(textOf(column, a), textOf(column, b));
  if (isRealKind(column.kind)) {
    double x = realOf(column, a), y = realOf(column, b);
    return x < y ? -1 : y < x ? 1 : 0;
  }
  std::int64_t x = integerOf(column, a), y = integerOf(column, b);
  return x < y ? -1 : y < x ? 1 : 0;
}

// The visitor picks the Statement::bind overload for the type held, so each alternative of
// ColumnValue needs one for this to compile.
void bindValue(Statement& statement, int index, const ColumnValue& value) {
  std::visit([&](const auto& v) { statement.bind(index, v); }, value);
}

// The last line assumes an integer once text and real are ruled out; a further alternative in
// ColumnValue would make std::get throw there.
bool isEmptyValue(const ColumnValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return clip(*text).empty();
  if (const auto* real = std::get_if<double>(&value)) return *real == 0;
  return std::get<std::int64_t>(value) == 0;
}

namespace {

void bindColumn(sqlite3_stmt* stmt, int index, const Column& column, const std::byte* record) {
  if (column.isText()) {
    std::string_view text = textOf(column, record);
    // SQLite binds NULL for a null text pointer, so empty text is given the address of a literal
    // and stored as an empty string. SQLITE_STATIC means SQLite makes no copy.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  } else if (isRealKind(column.kind)) {
    sqlite3_bind_double(stmt, index, realOf(column, record));
  } else {
    sqlite3_bind_int64(stmt, index, integerOf(column, record));
  }
}

}  // namespace

void bindRecord(Statement& statement, int first, const Schema& schema, const std::byte* record,
                const std::string& memo) {
  // With `first` 2 and five columns, the columns take parameters 2 to 6 and the memo 7.
  int index = first;
  for (const Column& column : schema.columns()) bindColumn(statement.get(), index++, column, record);
  if (schema.hasMemo()) bindMemo(statement, index, schema, memo);
}

// `columns` holds positions in schema.columns(), the form changedColumns returns, and they are not
// range-checked. Parameters are numbered by place in the list: {3, 7} from 1 on binds column 3 to
// parameter 1 and column 7 to parameter 2. The memo is left to bindMemo.
void bindColumns(Statement& statement, int first, const Schema& schema, const std::vector<int>& columns,
                 const std::byte* record) {
  int index = first;
  for (int c : columns) bindColumn(statement.get(), index++, schema.columns()[static_cast<std::size_t>(c)], record);
}

// The cut counts bytes. c_str() is never null, so an empty memo is bound as empty text and not as
// NULL.
void bindMemo(Statement& statement, int index, const Schema& schema, const std::string& memo) {
  std::size_t length = std::min<std::size_t>(memo.size(), schema.decl().memoSize);
  sqlite3_bind_text(statement.get(), index, memo.c_str(), static_cast<int>(length), SQLITE_STATIC);
}

namespace {

// Both words start at zero and are filled at the same places, so the bytes beyond N match and byte
// order plays no part. Copying avoids any need for aligned fields; N must not exceed 8.
template <std::size_t N>
bool sameWord(const std::byte* a, const std::byte* b) {
  std::uint64_t x = 0, y = 0;
  std::memcpy(&x, a, N);
  std::memcpy(&y, b, N);
  return x == y;
}

// True when the column holds the same bytes in both records. A column of one, two, four or eight
// bytes (every number, and most columns are numbers) is compared as one word, a longer text
// through memcmp: a put compares every column of the record.
bool sameValue(const Column& column, const std::byte* before, const std::byte* after) {
  before += column.offset;
  after += column.offset;
  switch (column.size) {
    case 1: return sameWord<1>(before, after);
    case 2: return sameWord<2>(before, after);
    case 4: return sameWord<4>(before, after);
    case 8: return sameWord<8>(before, after);
    default: return std::memcmp(before, after, column.size) == 0;
  }
}

}  // namespace

// Works on raw bytes, so it is stricter than compareColumn: "abc" and "ABC" count as changed, as
// do two CSTRINGs that differ only after the terminator. Identical images give an empty list.
std::vector<int> changedColumns(const Schema& schema, const std::byte* before, const std::byte* after) {
  std::vector<int> changed;
  const std::vector<Column>& columns = schema.columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!sameValue(columns[c], before, after)) changed.push_back(static_cast<int>(c));
  }
  return changed;
}

namespace {

void readColumn(sqlite3_stmt* stmt, int index, const Column& column, std::byte* record) {
  if (column.isText()) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    // Asked for after sqlite3_column_text, which may convert the value; the byte count then
    // belongs to the converted text.
    auto length = static_cast<std::size_t>(sqlite3_column_bytes(stmt, index));
    // A NULL result has no text and length 0, so the field is blanked; SQLite likewise reads NULL
    // as 0 for the numeric kinds below.
    storeText(column, record, text == nullptr ? "" : text, length);
  } else if (column.kind == FieldKind::SReal) {
    saveAt(record + column.offset, static_cast<float>(sqlite3_column_double(stmt, index)));
  } else if (column.kind == FieldKind::Real) {
    saveAt(record + column.offset, sqlite3_column_double(stmt, index));
  } else {
    storeInteger(column, record, sqlite3_column_int64(stmt, index));
  }
}

}  // namespace

void readRecord(const Statement& statement, int first, const Schema& schema, std::byte* record, std::string* memo) {
  int index = first;
  for (const Column& column : schema.columns()) readColumn(statement.get(), index++, column, record);
  // After the loop `index` stands just past the last column, where the memo is expected. Without a
  // memo in the schema, `memo` is left untouched.
  if (schema.hasMemo() && memo != nullptr) *memo = statement.text(index);
}

// Fields not listed keep what the record already held, so a partial read can be laid over an
// existing image.
void readColumns(const Statement& statement, int first, const Schema& schema, const std::vector<int>& columns,
                 std::byte* record) {
  int index = first;
  for (int c : columns) readColumn(statement.get(), index++, schema.columns()[static_cast<std::size_t>(c)], record);
}

}  // namespace rt
