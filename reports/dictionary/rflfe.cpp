#include "reports/dictionary/rflfe.h"

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/dictionary_writers.h"
#include "shell/templates/update_form.h"

using namespace rt::ui;
using dictionary::field;

namespace {

WindowDesc formWindow() {
  auto at = [](int row) { return Rect{8, 60 + row * 14, 60, 10}; };
  auto value = [](int row, int width) { return Rect{72, 60 + row * 14, width, 10}; };
  return window("Update the KErfl File", {0, 0, 200, 188}).mdi().centred().font("MS Sans Serif", 8).controls({
      sheet("?CURRENTTAB", {4, 4, 192, 162},
            {tab("?TAB:1", "General",
                 {
                     string("?RFL:SYSID", "", {8, 20, 60, 10}).use(field(RFL, "SysID")).picture("@n-13"),
                     string("?RFL:RFT_SYSID", "", {8, 32, 60, 10}).use(field(RFL, "RFT_SysID")).picture("@n-13"),
                     string("?RFL:RFS_SYSID", "", {8, 44, 60, 10}).use(field(RFL, "RFS_SysID")).picture("@n-13"),
                     prompt("?RFL:SEQUENCE:PROMPT", "Sequence:", at(0)),
                     entry("?RFL:SEQUENCE", "@n-13", value(0, 60))
                         .use(field(RFL, "Sequence"))
                         .tip("Order to display the field in a list")
                         .disable(),
                     prompt("?RFL:FIELDNAME:PROMPT", "Display Name:", at(1)),
                     entry("?RFL:FIELDNAME", "@s30", value(1, 120))
                         .use(field(RFL, "FieldName"))
                         .tip("Field name to display for user"),
                     prompt("?RFL:FIELDNUMBER:PROMPT", "Field Number:", at(2)),
                     entry("?RFL:FIELDNUMBER", "@n-13", value(2, 60))
                         .use(field(RFL, "FieldNumber"))
                         .tip("Used to retrieve the field's contents"),
                     prompt("?RFL:ALLOWEDUSE:PROMPT", "Allowed Use:", at(3)),
                     entry("?RFL:ALLOWEDUSE", "@s20", value(3, 80))
                         .use(field(RFL, "AllowedUse"))
                         .tip("Part of report field can be on (unused)")
                         .disable(),
                     prompt("?RFL:FIELDPICTURE:PROMPT", "Field Picture:", at(4)),
                     text("?RFL:FIELDPICTURE", {72, 116, 116, 30})
                         .use(field(RFL, "FieldPicture"))
                         .tip("Default picture used to format the field"),
                     prompt("?RFL:OFFSET:PROMPT", "Offset:", {8, 150, 60, 10}),
                     entry("?RFL:OFFSET", "@n-13", {72, 150, 60, 10})
                         .use(field(RFL, "Offset"))
                         .tip("Default offset for the field")
                         .disable(),
                     prompt("?RFL:ALIGNMENT:PROMPT", "Alignment:", {8, 162, 60, 10}),
                     entry("?RFL:ALIGNMENT", "@s1", {72, 162, 12, 10})
                         .use(field(RFL, "Alignment"))
                         .tip("Default alignment for the field")
                         .disable(),
                 })}),
      button("?OK", "&OK", {53, 170, 45, 14}).default_button(),
      button("?CANCEL", "Cancel", {102, 170, 45, 14}),
      button("?HELP", "Help", {151, 170, 45, 14}),
  });
}

}  // namespace

void RFLfe() {
  shell::FormDesc desc;
  desc.procedure = "RFLfe";
  desc.table = &KErfl;
  desc.primary = &RFL_K__;
  desc.insertText = "Record Will Be Added";
  desc.changeText = "Record Will Be Changed";
  desc.put = PutRecordRFL;
  desc.erase = DeleteRecordRFL;
  desc.snap = SnapRecordRFL;
  desc.tables = {&KErfl};
  desc.bind = dictionary::bindKErfl;
  desc.window = formWindow;
  desc.firstField = "?RFL:FIELDNAME";
  desc.ok = "?OK";
  desc.cancel = "?CANCEL";
  shell::RunUpdateForm(std::move(desc));
}
