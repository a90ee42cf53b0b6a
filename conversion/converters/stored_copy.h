// Whether the storage can make a row's new records by itself, column by column, exactly as
// RunConversion makes them record by record (conversion.h): every column of the current layout
// then takes an old column's stored value unchanged, the old memo, or one value for all records.
//
// That holds when the row has no hook per record and reads in physical order, its rules only set,
// blank or rename fields (set, blank, from), and every field the mapping rule or a rename fills
// keeps its value on the way: the same kind and number of places, a text no shorter,
// a decimal of no fewer digits, a GROUP of the same fields, or an integer of a kind that holds
// every value of the old one's. The old memo goes into a text field
// as it is; the storage refuses the copy of a memo that field cannot hold unchanged.
#pragma once

#include <optional>

#include "conversion/converters/conversion.h"
#include "runtime/data/schema.h"
#include "runtime/data/table.h"

namespace conv {

// The copy of the row's records, from the old file's schema to the work file's; nothing when a
// record needs more than a copy.
std::optional<rt::Table::RecordCopy> storedCopy(const Conversion& row, const rt::Schema& old,
                                                const rt::Schema& current);

}  // namespace conv
