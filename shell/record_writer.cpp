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

namespace {

// The record is found again by its position in `key`, or by its record position when there is none.
std::int32_t putRecordAt(rt::Table& table, const rt::KeyDecl* key, std::string_view name, std::uint8_t fromForm) {
  rt::logout(kTransactionWait, {&table});
  if (rt::errorCode() != 0) {
    SaveErrorAndRollback();
    ShowStandardWarning(34, "Update", name);
    return 1;
  }
  std::string position = key != nullptr ? table.position(*key) : table.position();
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
    key != nullptr ? table.reget(*key, position) : table.reget(position);
    return 2;
  }
  ShowWarningWithName(15, name);
  return 1;
}

}  // namespace

std::int32_t PutRecord(rt::Table& table, const rt::KeyDecl& primary, std::string_view name, std::uint8_t fromForm) {
  return putRecordAt(table, &primary, name, fromForm);
}

std::int32_t PutRecord(rt::Table& table, std::string_view name, std::uint8_t fromForm) {
  return putRecordAt(table, nullptr, name, fromForm);
}

}  // namespace shell
