#include "reports/editor/report_deletion.h"

#include <string>

#include "reports/editor/report_numbering.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

void showDeleteError(std::string_view what) {
  rt::ui::message("An error occurred during the report " + std::string(what) +
                      " delete process!||Error: " + errorDetail() + "||The entire report could not be deleted!",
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
  return rt::errorCode() == 0 || rt::errorCode() == rt::errRecordNotAvailable;
}

}  // namespace

bool deleteReport(std::int32_t reportId) {
  rt::ui::setWaitCursor(true);
  bool controlsDeleted = deleteControls(reportId);
  if (!controlsDeleted) {
    rt::ui::setWaitCursor(false);
    showDeleteError("field");
    return false;
  }
  RDF.SysID = reportId;
  KErdf.get(RDF_K__);
  if (rt::errorCode() == 0) KErdf.erase();
  rt::ui::setWaitCursor(false);
  if (rt::errorCode() != 0) showDeleteError("header");
  return true;
}

}  // namespace editor
