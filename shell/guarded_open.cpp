/*
 * Opens a table, reads the run-time's error code and chooses a repair by it; a code still set
 * after the switch halts the program. OpenTableForUse and CloseTableForUse add a count on top, so
 * several users share one open.
 */
#include "shell/guarded_open.h"

#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "shell/standard_warning.h"

namespace shell {
namespace {

constexpr int kShareMode = 0x42;

// The companion of the missing-file case: creates the file and opens it; answers true when open.
bool CreateTableThenOpen(rt::Table& table, int mode) {
  table.create();
  // A failed creation only warns; the open that follows is still tried, and its result alone
  // decides the answer.
  if (rt::errorCode() != 0) ShowWarningWithName(4, table.name());
  table.open(mode);
  if (rt::errorCode() == 0) return true;
  ShowWarningWithName(5, table.name());
  return false;
}

}  // namespace

void OpenTableWithRecovery(rt::Table& table, std::uint8_t mayCreate, std::uint8_t neverCreate, std::uint8_t openMode,
                           std::uint8_t share) {
  int mode = share != 0 ? kShareMode : openMode;
  table.open(mode);
  // The retry comes before the switch, so the second open's result is the one judged. A table
  // still locked matches no case and ends in the halt.
  if (rt::errorCode() == rt::errLocked) {
    table.send("Recover=10");
    table.open(mode);
  }
  switch (rt::errorCode()) {
    case 0:
    case rt::errFileAlreadyOpen: rt::clearError(); return;
    case rt::errFileNotFound:
      // `neverCreate` outranks `mayCreate`: it skips creation and warning 4, but the error still
      // leads to warning 30 and the halt.
      if (neverCreate != 0) break;
      if (mayCreate == 1) {
        if (CreateTableThenOpen(table, mode)) return;
        break;
      }
      ShowWarningWithName(4, table.name());
      break;
    case rt::errKeysMustBeRebuilt:
      ShowWarningWithName(2, table.name());
      table.build();
      if (rt::errorCode() != 0) ShowWarningWithName(3, table.name());
      table.open(mode);
      break;
    case rt::errInvalidRecordDeclaration: ShowWarningWithName(1, table.name()); break;
    default: break;
  }
  if (rt::errorCode() != 0) {
    ShowWarningWithName(30, table.name());
    rt::ui::halt("Disk Error");
  }
}

// The count rises after the open, and `mayCreate` matters only to the first user.
void OpenTableForUse(rt::Table& table, std::uint8_t mayCreate) {
  if (table.used == 0) OpenTableWithRecovery(table, mayCreate, 0, 0, 1);
  ++table.used;
}

// Testing for a count above 0 first makes a surplus close do nothing instead of driving the count
// below zero.
void CloseTableForUse(rt::Table& table) {
  if (table.used > 0 && --table.used == 0) table.close();
}

}  // namespace shell
