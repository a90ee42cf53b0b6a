#include "reports/designer/format_controls.h"

#include <string>
#include <vector>

#include "reports/designer/format_records.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "shell/guarded_open.h"
#include "shell/standard_warning.h"

namespace {

constexpr int kTransactionWait = 2;  // seconds

// Deletes the format the table stands on and its controls, inside the transaction; leaves the
// error of the first failure.
void deleteFormatAndControls(const std::string& position) {
  KErdf.reget(RDF_K__, position);  // a format another station deleted is not found: nothing goes
  if (rt::errorCode() != 0) return;
  std::vector<std::string> controls;
  if (int code = designer::readFormatControls(RDF.SysID, [&] { controls.push_back(KErcf.position()); }); code != 0) {
    return rt::setError(code);
  }
  for (const std::string& control : controls) {
    KErcf.reget(control);
    if (rt::errorCode() == 0) KErcf.erase();
    if (rt::errorCode() != 0) return;
  }
  KErdf.erase();
}

}  // namespace

std::int32_t DeleteRecordRDFWithControls() {
  std::string position = KErdf.position(RDF_K__);
  shell::OpenTableForUse(KErcf, 1);
  rt::logout(kTransactionWait, {&KErdf, &KErcf});
  std::int32_t result = 0;
  if (rt::errorCode() != 0) {
    shell::SaveErrorAndRollback();
    shell::ShowStandardWarning(34, "Delete", "KErdf");
    result = 1;
  } else {
    deleteFormatAndControls(position);
    if (rt::errorCode() == 0) rt::commit();
    if (rt::errorCode() != 0) {
      shell::SaveErrorAndRollback();
      shell::ShowWarningWithName(17, "KErdf");
      result = 1;
    }
  }
  shell::CloseTableForUse(KErcf);
  return result;
}
