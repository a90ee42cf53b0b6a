#include "reports/editor/listed_fields.h"

#include <vector>

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/data/errors.h"

namespace editor {

void listFields(PageModel& model, std::int32_t fileType) {
  model.PFQ.free();
  std::vector<KErfsRecord> sections;
  RFS = KErfsRecord();
  RFS.RFT_SysID = fileType;
  KErfs.setAt(RFS_K_RFT);
  for (KErfs.next(); rt::errorCode() == 0 && RFS.RFT_SysID == fileType; KErfs.next()) sections.push_back(RFS);
  for (const KErfsRecord& section : sections) {
    std::size_t before = model.PFQ.records();
    model.PFQ.add({section.SectionName.view().substr(0, 30), 1, 0, {}});
    RFL = KErflRecord();
    RFL.RFT_SysID = fileType;
    RFL.RFS_SysID = section.SysID;
    KErfl.setAt(RFL_K_Sequence);
    for (KErfl.next(); rt::errorCode() == 0 && RFL.RFT_SysID == fileType && RFL.RFS_SysID == section.SysID;
         KErfl.next()) {
      model.PFQ.add({RFL.FieldName, 2, RFL.SysID, KErfl.position()});
    }
    if (model.PFQ.records() == before + 1) model.PFQ.remove(before + 1);
  }
}

bool readListedField(const PageModel& model, std::int32_t sysId) {
  for (const PfqEntry& field : model.PFQ) {
    if (field.LEVEL != 2 || field.SYSID != sysId) continue;
    KErfl.reget(field.stored);
    return rt::errorCode() == 0;
  }
  return false;
}

}  // namespace editor
