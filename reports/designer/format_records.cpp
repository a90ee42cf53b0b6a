#include "reports/designer/format_records.h"

#include "reports/tables/kercf_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"

namespace designer {

std::optional<std::int32_t> nextSysId(rt::Table& table, const rt::KeyDecl& primary) {
  table.set(primary);
  table.previous();
  int error = rt::errorCode();
  if (error == rt::errRecordNotAvailable) return 1;
  if (error != 0) return std::nullopt;
  const rt::FieldInfo& id = *table.decl().layout->find(primary.components);
  return static_cast<std::int32_t>(rt::FieldRef(id, table.record()).get().asNumber().toLong() + 1);
}

int readFormatControls(std::int32_t report, const std::function<void()>& each) {
  KErcf.decl().layout->clear(KErcf.record());
  RCF.RDF_SysID = report;
  KErcf.setAt(RCF_K_RDF_SysID);
  while (true) {
    KErcf.next();
    int error = rt::errorCode();
    if (error == rt::errRecordNotAvailable || (error == 0 && RCF.RDF_SysID != report)) return 0;
    if (error != 0) return error;
    each();
  }
}

}  // namespace designer
