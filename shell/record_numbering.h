// The numbering of a new record where no counter record exists: the highest number of the table's
// unique key plus one, 1 in an empty table. Two writers that number at the same moment compute the
// same number; the add of the second then fails with a duplicate key, and each writer has its own
// rule for that.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/data/table.h"

namespace shell {

// The next number of `table` by its unique key `primary` (of one LONG component), read into the
// table's buffer; nullopt when the read fails with anything but "no record" (the error state then
// tells why).
std::optional<std::int32_t> nextSysId(rt::Table& table, const rt::KeyDecl& primary);

}  // namespace shell
