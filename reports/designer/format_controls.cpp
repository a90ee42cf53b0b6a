#include "reports/designer/format_controls.h"

#include "reports/designer/format_records.h"
#include "reports/designer/update_rdf.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "shell/guarded_open.h"
#include "suite/varnix32/shared_globals.h"

void DeleteFormatControls(std::int32_t report) {
  designer::readFormatControls(report, [] { KErcf.erase(); });
}

void UpdateRDFWithControls() {
  std::int32_t request = GlobalRequest;
  std::int32_t report = RDF.SysID;  // the format as selected, before the form works on the buffer
  UpdateRDF();
  if (request != request::DeleteRecord || GlobalResponse != request::RequestCompleted) return;
  shell::OpenTableForUse(KErcf, 1);
  DeleteFormatControls(report);
  shell::CloseTableForUse(KErcf);
}
