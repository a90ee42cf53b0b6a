/*
 * Deletes a report's controls and then its header in one transaction. `deleteReport` tells three
 * outcomes apart: a failure, a report already gone, and a deletion that is committed. Only the
 * last commits; for the others an open transaction is rolled back.
 */
#include "reports/editor/report_deletion.h"

#include <optional>
#include <string>

#include "reports/editor/report_numbering.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

constexpr int kDeletionTransactionWait = 2;

// The step of the deletion that failed: "field" or "header", or none for the transaction itself.
void showDeleteError(std::string_view step, const std::string& detail) {
  std::string process = step.empty() ? "report" : "report " + std::string(step);
  rt::ui::message("An error occurred during the " + process + " delete process!||Error: " + detail +
                      "||The entire report could not be deleted!|Nothing of it has been deleted.",
                  "ERROR DELETING REPORT");
}

// Deletes the report's controls; false when a read or a delete failed.
bool deleteControls(std::int32_t reportId) {
  RCF = KErcfRecord();
  RCF.RDF_SysID = reportId;
  KErcf.setAt(RCF_K_RDF_SysID);
  for (KErcf.next(); rt::errorCode() == 0 && RCF.RDF_SysID == reportId; KErcf.next()) {
    KErcf.erase();
    if (rt::errorCode() != 0) return false;
  }
  // Code 0 means the loop stopped at another report's control, the other that the table ended;
  // both mean no control was left to delete.
  return rt::errorCode() == 0 || rt::errorCode() == rt::errRecordNotAvailable;
}

// Inside the transaction: the step that failed, "" for none.
std::optional<std::string_view> deleteInTransaction(const std::string& stored, bool& gone) {
  KErdf.reget(stored);
  if (rt::errorCode() == rt::errRecordNotFound) {
    gone = true;
    return std::nullopt;
  }
  if (rt::errorCode() != 0) return "header";
  KErdfRecord header = RDF;
  if (!deleteControls(header.SysID)) return "field";
  // Makes the header the current record again for the erase. If this read fails, the erase is
  // skipped and the next test reports the step as "header".
  KErdf.reget(stored);
  if (rt::errorCode() == 0) KErdf.erase();
  if (rt::errorCode() != 0) return "header";
  return std::nullopt;
}

}  // namespace

Deletion deleteReport(const std::string& stored) {
  rt::ui::setWaitCursor(true);
  // No value means no failure; an empty string means that the transaction itself could not begin
  // or commit.
  std::optional<std::string_view> failed;
  bool gone = false;
  rt::logout(kDeletionTransactionWait, {&KErdf, &KErcf});
  if (rt::errorCode() != 0) {
    failed = "";
  } else {
    failed = deleteInTransaction(stored, gone);
    if (!failed && !gone) {
      rt::commit();
      if (rt::errorCode() != 0) failed = "";
    }
  }
  // Taken before the rollback, which may change the error state. A report found gone reaches the
  // rollback too, since its transaction is still open.
  std::string detail = errorDetail();
  if (rt::inLogout()) rt::rollback();
  rt::ui::setWaitCursor(false);
  if (failed) {
    showDeleteError(*failed, detail);
    return Deletion::Failed;
  }
  return gone ? Deletion::Gone : Deletion::Deleted;
}

}  // namespace editor
