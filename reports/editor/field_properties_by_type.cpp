/*
 * Opens the property dialog that fits a drawn control, if there is one. The control number leads
 * to its page entry, that entry's CHILDID to the RQ entry, and the record's level and field type,
 * compared in upper case, choose the dialog.
 */
#include <string>

#include "reports/editor/field_properties.h"
#include "runtime/base/text.h"

namespace editor {

void FieldPropertiesByType(std::int32_t& counter, PageModel& model, int control) {
  const FqEntry* fq = drawnEntryOf(model, control);
  const RqEntry* rq = fq == nullptr ? nullptr : entryOf(model, fq->CHILDID);
  // A control with no page entry or no RQ entry ends here, so nothing opens.
  if (rq == nullptr) return;
  std::string level = rt::upper(rq->RECORD.Level.clipped());
  std::string type = rt::upper(rq->RECORD.FieldType.clipped());
  if (level == "B") {
    if (type == "OTHER") FieldProperties_B_Other(counter, model, control);
  } else if (level == "F") {
    if (type == "VARIABLE") FieldProperties_F_Variable(counter, model, control);
    if (type == "CONSTANT") FieldProperties_F_Constant(counter, model, control);
  } else if (level == "G") {
    if (type == "GROUP") FieldProperties_G_Group(counter, model, control);
  } else if (level == "X") {
    if (type == "OTHER") FieldProperties_X_Other(counter, model, control);
  } else if (level == "L") {
    if (type == "OTHER") FieldProperties_L_Other(counter, model, control);
  }
}

}  // namespace editor
