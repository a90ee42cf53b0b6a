/*
 * Describes a one-tab form over the RFL buffer and runs it with the shared update form template.
 * The controls are bound straight to the buffer's fields, so what the caller left there is what
 * the form shows and what the writers get, apart from the user's edits. It uses the same
 * kRflWriters as UpdateRFL, but has no name boxes and no priming of its own.
 */
#include "reports/dictionary/rflfe.h"

#include "reports/dictionary/dictionary_writers.h"
#include "reports/tables/kerfl_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/update_form.h"

namespace ui = rt::ui;
using ui::Rect;
using ui::Role;

namespace {

// Sequence, allowed use, offset and alignment are bound but disabled: their values show on the
// form and cannot be typed over. The display name has the FirstField role because the sequence
// entry above it is disabled.
ui::WindowDesc rflFormWindow() {
  // Row n stands at 60 + 14n, so row 1 is at 74 and row 4 at 116. The picture box repeats that 116
  // as a literal to stay level with its prompt. It is 30 high and ends at 146, so the offset and
  // alignment rows below it are placed by literals too and do not move when this formula changes.
  auto at = [](int row) { return Rect{8, 60 + row * 14, 60, 10}; };
  auto value = [](int row, int width) { return Rect{72, 60 + row * 14, width, 10}; };
  return ui::window("Update the KErfl File", {0, 0, 200, 188})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 192, 162},
                    {ui::tab("?TAB:1", "General",
                             {
                                 ui::string("?RFL:SYSID", "", {8, 20, 60, 10}).use(RFL.SysID).picture("@n-13"),
                                 ui::string("?RFL:RFT_SYSID", "", {8, 32, 60, 10}).use(RFL.RFT_SysID).picture("@n-13"),
                                 ui::string("?RFL:RFS_SYSID", "", {8, 44, 60, 10}).use(RFL.RFS_SysID).picture("@n-13"),
                                 ui::prompt("?RFL:SEQUENCE:PROMPT", "Sequence:", at(0)),
                                 ui::entry("?RFL:SEQUENCE", "@n-13", value(0, 60))
                                     .use(RFL.Sequence)
                                     .tip("Order to display the field in a list")
                                     .disable(),
                                 ui::prompt("?RFL:FIELDNAME:PROMPT", "Display Name:", at(1)),
                                 ui::entry("?RFL:FIELDNAME", "@s30", value(1, 120))
                                     .use(RFL.FieldName)
                                     .tip("Field name to display for user")
                                     .role(Role::FirstField),
                                 ui::prompt("?RFL:FIELDNUMBER:PROMPT", "Field Number:", at(2)),
                                 ui::entry("?RFL:FIELDNUMBER", "@n-13", value(2, 60))
                                     .use(RFL.FieldNumber)
                                     .tip("Used to retrieve the field's contents"),
                                 ui::prompt("?RFL:ALLOWEDUSE:PROMPT", "Allowed Use:", at(3)),
                                 ui::entry("?RFL:ALLOWEDUSE", "@s20", value(3, 80))
                                     .use(RFL.AllowedUse)
                                     .tip("Part of report field can be on (unused)")
                                     .disable(),
                                 ui::prompt("?RFL:FIELDPICTURE:PROMPT", "Field Picture:", at(4)),
                                 ui::text("?RFL:FIELDPICTURE", {72, 116, 116, 30})
                                     .use(RFL.FieldPicture)
                                     .tip("Default picture used to format the field"),
                                 ui::prompt("?RFL:OFFSET:PROMPT", "Offset:", {8, 150, 60, 10}),
                                 ui::entry("?RFL:OFFSET", "@n-13", {72, 150, 60, 10})
                                     .use(RFL.Offset)
                                     .tip("Default offset for the field")
                                     .disable(),
                                 ui::prompt("?RFL:ALIGNMENT:PROMPT", "Alignment:", {8, 162, 60, 10}),
                                 ui::entry("?RFL:ALIGNMENT", "@s1", {72, 162, 12, 10})
                                     .use(RFL.Alignment)
                                     .tip("Default alignment for the field")
                                     .disable(),
                             })}),
          ui::button("?OK", "&OK", {53, 170, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {102, 170, 45, 14}).role(Role::Cancel),
          ui::button("?HELP", "Help", {151, 170, 45, 14}),
      });
}

}  // namespace

// A field added here is not remembered as the last one added, so it has no effect on what
// UpdateRFL primes next. Completing this form also leaves RFT.SysID alone, whereas UpdateRFL sets
// it. Only KErfl is opened, as file type and section appear as bare numbers.
void RFLfe() {
  shell::RunUpdateForm({
      .procedure = "RFLfe",
      .table = &KErfl,
      .writers = kRflWriters,
      .tables = {&KErfl},
      .window = rflFormWindow,
      .insertText = "Record Will Be Added",
      .changeText = "Record Will Be Changed",
  });
}
