// The guarded open of a table: every table is opened through OpenTableWithRecovery, which repairs
// what can be repaired on the spot and ends the program with a standard warning otherwise, so a
// caller that gets control back has an open table.
//
// - already open on this thread (52): counts as opened;
// - held by another opener (32): the driver's "Recover=10", then one more open;
// - missing (2): created and opened when `mayCreate` is 1 (a failure: warning 4 or 5); else,
//   unless `neverCreate` is set, warning 4 "File Creation Error";
// - keys that do not match (46): warning 2 asks; Yes rebuilds the keys and opens again (a failed
//   rebuild: warning 3), No ends the program with "Invalid Key!";
// - another record layout (47): warning 1 "Invalid File";
// - any error left after these: warning 30 "File Access Error", then the program ends with
//   "Disk Error".
// `share` non-zero opens with mode 42h (read-write, deny none), else with `openMode`.
#pragma once

#include <cstdint>

#include "runtime/data/table.h"

namespace shell {

void OpenTableWithRecovery(rt::Table& table, std::uint8_t mayCreate, std::uint8_t neverCreate, std::uint8_t openMode,
                           std::uint8_t share);

// Opens the table for the first of its users on this thread (its use counter `used` at 0) through
// the guarded open, and counts the user.
void OpenTableForUse(rt::Table& table, std::uint8_t mayCreate);
// Counts a user off and closes the table when it was the last.
void CloseTableForUse(rt::Table& table);

}  // namespace shell
