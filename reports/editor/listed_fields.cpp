/*
 * Lists a source type's sections at level 1 with id 0 and its fields at level 2 with their record
 * positions, then uses a kept position to bring a chosen field back into the RFL buffer.
 */
#include "reports/editor/listed_fields.h"

#include "reports/tables/section_fields.h"
#include "runtime/data/errors.h"

namespace editor {

void listFields(PageModel& model, std::int32_t fileType) {
  model.PFQ.free();
  reports::walkSectionFields(
      fileType,
      [&](const KErfsRecord& section) {
        model.PFQ.add({section.SectionName.view().substr(0, 30), 1, 0, {}});
      },
      [&] {
        model.PFQ.add({RFL.FieldName, 2, RFL.SysID, KErfl.position()});
      });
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
