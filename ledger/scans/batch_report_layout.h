// The page of "GL Batch Integrity Report": the title and the column headings on a grey box at the
// top of every page, one line per warning, and the page number and the print stamp at the foot.
// US Letter landscape, half-inch margins, Arial 8 points.
#pragma once

#include "runtime/base/fixed_string.h"
#include "runtime/report/report_desc.h"

namespace ledger {

struct BatchReportLayout {
  rt::report::ReportDesc desc;
  rt::report::Band warningLine;  // shows `warning` as it stands when printed
};

// The layout shows the variables it is given (it only reads them); they must outlive it.
BatchReportLayout batchReportLayout(rt::String<150>& warning, rt::String<30>& stamp);

}  // namespace ledger
