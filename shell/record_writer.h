// Writing back and deleting one record of a table, each inside a transaction of its own with a
// 2-second wait, with the standard warnings on failure. Each table that forms maintain has a pair
// of functions built on these two (PutRecordRFT and DeleteRecordRFT for KErft, ...), naming the
// table's primary key and its name in messages.
//
// DeleteRecord deletes the record in the table's buffer, found again by its position in the
// primary key: 0 deleted, 1 not (warning 34 when the transaction cannot begin, 17 when the delete
// fails, also when the table stands on no record because its record could not be read again;
// the transaction is rolled back).
//
// PutRecord writes the buffer back over the stored record (found again by its position in the
// primary key, or by its record position when the table has none): 0 written; 2 when another station
// changed the record since it was read under watch (warning 38 when `fromForm` is non-zero, else 15
// "This record was changed by another station."), the buffer then holding the stored record and
// the table watched again; 1 for any other failure (warning 34, or 15 naming the table).
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/data/table.h"

namespace shell {

// What a form writes its table through: the table's put and delete built on the two below, and
// the snapshot step a form runs before a change.
struct RecordWriters {
  std::int32_t (*put)(std::uint8_t fromForm) = nullptr;
  std::int32_t (*erase)() = nullptr;
  void (*snap)() = nullptr;
  std::uint8_t putFromForm = 0;  // the from-form flag the form's change passes to put
};

std::int32_t DeleteRecord(rt::Table& table, const rt::KeyDecl& primary, std::string_view name);
std::int32_t PutRecord(rt::Table& table, const rt::KeyDecl& primary, std::string_view name, std::uint8_t fromForm);
// The same for a table without a primary key: the record is found again by its record position.
std::int32_t PutRecord(rt::Table& table, std::string_view name, std::uint8_t fromForm);

}  // namespace shell
