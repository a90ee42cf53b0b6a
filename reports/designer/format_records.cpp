/*
 * Scans one format's controls in key order, handing each to a callback through the shared RCF
 * buffer.
 */
#include "reports/designer/format_records.h"

#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"

namespace designer {

int readFormatControls(std::int32_t report, const std::function<void()>& each) {
  // Key fields left from an earlier record could start the scan past some controls.
  KErcf.decl().layout->clear(KErcf.record());
  RCF.RDF_SysID = report;
  KErcf.setAt(RCF_K_RDF_SysID);
  KErcf.useOrder(formatControlsOrder(RCF_K_RDF_SysID, report), true);
  while (true) {
    KErcf.next();
    int error = rt::errorCode();
    if (error == rt::errRecordNotAvailable || (error == 0 && RCF.RDF_SysID != report)) return 0;
    if (error != 0) return error;
    // The callback must not reposition KErcf, as next() continues from there.
    each();
  }
}

}  // namespace designer
