#include "shell/record_writer.h"

#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "shell/standard_warning.h"

namespace shell {
namespace {

constexpr int kTransactionWait = 2;

}  // namespace

std::int32_t DeleteRecord(rt::Table& table, const rt::KeyDecl& primary, std::string_view name) {
  std::string position = table.position(primary);
  rt::logout(kTransactionWait, {&table});
  if (rt::errorCode() != 0) {
    SaveErrorAndRollback();
    ShowStandardWarning(34, "Delete", name);
    return 1;
  }
  // A record that cannot be found again is not deleted: the delete would act on another one.
  table.reget(primary, position);
  if (rt::errorCode() == 0) table.erase();
  if (rt::errorCode() != 0) {
    SaveErrorAndRollback();
    ShowWarningWithName(17, name);
    return 1;
  }
  rt::commit();
  return 0;
}

std::int32_t PutRecord(rt::Table& table, const rt::KeyDecl& primary, std::string_view name, std::uint8_t fromForm) {
  rt::logout(kTransactionWait, {&table});
  if (rt::errorCode() != 0) {
    SaveErrorAndRollback();
    ShowStandardWarning(34, "Update", name);
    return 1;
  }
  std::string position = table.position(primary);
  table.put();
  if (rt::errorCode() == 0) {
    rt::commit();
    return 0;
  }
  if (SaveErrorAndRollback() == rt::errRecordChanged) {
    if (fromForm != 0) {
      ShowWarning(38);
    } else {
      ShowWarningWithName(15, "Record Changed by Another Station");
    }
    table.watch();
    table.reget(primary, position);
    return 2;
  }
  ShowWarningWithName(15, name);
  return 1;
}

}  // namespace shell
