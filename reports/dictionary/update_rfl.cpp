/*
 * Edits one KErfl record, with its file type and section chosen by name, and remembers the last
 * insert to prime the next. On an insert the buffer is primed twice, before and after the record
 * is numbered, and the ids from the RFT and RFS buffers win. The name boxes turn the ids in RFL
 * into names and back. On closing, a completed insert is copied to the process-wide record that
 * the next insert reads.
 */
#include "reports/dictionary/update_rfl.h"

#include <cstdint>
#include <string>

#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/file_type_choices.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/text.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/view.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using ui::Rect;
using ui::Role;

namespace {

// The values of the last field added in the process, on any thread, for the life of the program:
// a new field is primed with them.
KErflRecord& lastAdded() {
  // Until a first insert completes, priming reads this record as it was constructed.
  static KErflRecord last;  // set up once, whichever thread comes first
  return last;
}

// Primes a new field from the last one added: its use, alignment and offset, and the next field
// number; before it is numbered also the last file type and section, after it the picture.
void primeFromLast(bool numbered) {
  const KErflRecord& last = lastAdded();
  RFL.AllowedUse = last.AllowedUse;
  RFL.Alignment = last.Alignment;
  RFL.Offset = last.Offset;
  // Counted from the stored record and not from RFL, so the second priming does not add one again:
  // after field 12 both calls give 13.
  RFL.FieldNumber = last.FieldNumber + 1;
  if (numbered) {
    RFL.FieldPicture = last.FieldPicture;
  } else {
    // These ids stand only while the record is being numbered; the step after numbering replaces
    // them.
    RFL.RFT_SysID = last.RFT_SysID;
    RFL.RFS_SysID = last.RFS_SysID;
  }
}

std::string number(std::int32_t n) { return rt::toText(static_cast<std::int64_t>(n)); }

// The controls the form's own code works with.
struct Controls {
  // Filled in through numbered() when the window is described, and read by focusAtOpen once it is
  // open.
  int fieldNumber = 0, fieldPicture = 0;
};

// The sections of the field's file type, read through a table and record of their own, so that
// the thread's KErfs buffer and table stay as the caller left them.
bool fillSections(shell::NameChoices& sections, std::int32_t wanted, std::string& text) {
  // Comes before the table and view that use it, so it is destroyed after them.
  KErfsRecord record;
  rt::Table table(KErfsDecl, record);
  shell::OpenTableWithRecovery(table, 0, 0, 0, 1);
  // The filter takes the file type from the form's RFL buffer, so the sections offered depend on
  // the file type held there when the list is filled.
  rt::View view(table, RFS_K_RFT, "RFS:RFT_SysID = RFL:RFT_SysID");
  return sections.fill(table, view, record.SectionName, record.SysID, record.RFT_SysID, wanted, text);
}

}  // namespace

void UpdateRFL() {
  // Taken before the form starts, because priming overwrites RFL.RFT_SysID on an insert.
  const std::int32_t entryFileType = RFL.RFT_SysID;
  // Both boxes are bound to ids in the RFL buffer. The window and the form refer to these locals,
  // so they must live until RunUpdateForm returns.
  shell::NameBox fileTypes(RFL.RFT_SysID, dictionary::fillFileTypes);
  shell::NameBox sections(RFL.RFS_SysID, fillSections);
  Controls controls;

  // Shows the file type held at entry beside the current buffer values; the entry value is
  // captured by copy and stays fixed while the user edits.
  auto showIds = [entryFileType] {
    ui::message("RFT Sysid=" + number(RFT.SysID) + "||L:RFT Sysid=" + number(entryFileType) +
                "||RFS Sysid=" + number(RFS.SysID) + "|RFS RFT Sysid=" + number(RFS.RFT_SysID) +
                "||RFL RFT Sysid=" + number(RFL.RFT_SysID) + "|RFL RFS Sysid=" + number(RFL.RFS_SysID));
  };
  auto window = [&] {
    // Row n stands at 8 + 14n: row 3 at 50 and row 9 at 134, inside the panel that ends at 160.
    auto at = [](int row) { return Rect{8, 8 + row * 14, 70, 10}; };
    auto value = [](int row, int width) { return Rect{82, 8 + row * 14, width, 10}; };
    return ui::window("Update RFL", {0, 0, 247, 185})
        .mdi()
        .centred()
        .font("Arial", 8)
        .controls({
            ui::panel("?PANEL1", {4, 4, 239, 156}),
            ui::prompt("?RFL:SYSID:PROMPT", "Sys ID:", at(0)).role(Role::FirstField),
            ui::entry("?RFL:SYSID", "@n-_13", value(0, 60)).use(RFL.SysID).tip("Unique record identifier").readOnly(),
            ui::button("?BUTTON4", "Button 4", {190, 8, 45, 12}).action(showIds),
            ui::prompt("?L:REPORTFILETYPE:PROMPT", "Report File Type:", at(1)),
            fileTypes.describe(ui::combo("?L:REPORTFILETYPE", "@s100", value(1, 150), 10, "400L(1)~File Types~@s100@")),
            ui::prompt("?L:SECTIONNAME:PROMPT", "Section Name:", at(2)),
            sections.describe(ui::combo("?L:SECTIONNAME", "@s60", value(2, 150), 10, "240L(1)~Section Names~@s60@")),
            ui::prompt("?RFL:FIELDNUMBER:PROMPT", "Field Number:", at(3)),
            ui::entry("?RFL:FIELDNUMBER", "@n-13", value(3, 60))
                .use(RFL.FieldNumber)
                .tip("Used to retrieve the field's contents")
                .numbered(controls.fieldNumber),
            ui::prompt("?RFL:FIELDNAME:PROMPT", "Display Name:", at(4)),
            ui::entry("?RFL:FIELDNAME", "@s30", value(4, 120)).use(RFL.FieldName).tip("Field name to display for user"),
            ui::prompt("?RFL:FIELDPICTURE:PROMPT", "Field Picture:", at(5)),
            ui::entry("?RFL:FIELDPICTURE", "@s255", value(5, 150))
                .use(RFL.FieldPicture)
                .tip("Default picture used to format the field")
                .numbered(controls.fieldPicture),
            ui::prompt("?RFL:ALIGNMENT:PROMPT", "Alignment:", at(6)),
            ui::dropList("?RFL:ALIGNMENT", value(6, 30), 4)
                .from("L|C|R|D")
                .use(RFL.Alignment)
                .tip("Default alignment for the field"),
            ui::prompt("?RFL:OFFSET:PROMPT", "Offset:", at(7)),
            ui::entry("?RFL:OFFSET", "@n-_13", value(7, 60)).use(RFL.Offset).tip("Default offset for the field"),
            ui::prompt("?RFL:SEQUENCE:PROMPT", "Sequence:", at(8)),
            ui::entry("?RFL:SEQUENCE", "@n-_13", value(8, 60))
                .use(RFL.Sequence)
                .tip("Order to display the field in a list"),
            ui::prompt("?RFL:ALLOWEDUSE:PROMPT", "Allowed Use:", at(9)),
            ui::entry("?RFL:ALLOWEDUSE", "@s20", value(9, 80))
                .use(RFL.AllowedUse)
                .tip("Part of report field can be on (unused)"),
            ui::button("?OK", "&OK", {149, 166, 45, 14}).defaultButton().role(Role::Ok),
            ui::button("?CANCEL", "Cancel", {198, 166, 45, 14}).role(Role::Cancel),
        });
  };

  shell::RunUpdateForm({
      .procedure = "UpdateRFL",
      .table = &KErfl,
      .writers = kRflWriters,
      .tables = {&KErfl, &KErfs, &KErft},
      .window = window,
      .nameBoxes = {&fileTypes, &sections},
      .actionInTitle = false,
      .primeBeforeNumbering = [](shell::UpdateForm&) { primeFromLast(false); },
      .primeAfterNumbering =
          [](shell::UpdateForm&) {
            // The current parents replace the ids primed before numbering. If the last field
            // belonged to 3 and 7 and the buffers hold 4 and 9, the new field ends with 4 and 9.
            // The priming call below must pass true, as false would bring back 3 and 7.
            RFL.RFT_SysID = RFT.SysID;
            RFL.RFS_SysID = RFS.SysID;
            primeFromLast(true);
          },
      .focusAtOpen =
          [&](shell::UpdateForm& form) {
            // An insert starts on the field number, which priming has just advanced; other
            // requests start on the picture.
            bool inserting = form.callerRequest() == request::InsertRecord;
            form.window().select(inserting ? controls.fieldNumber : controls.fieldPicture);
          },
      // Whatever the request: the field's file type becomes the thread's current one.
      .onComplete = [](shell::UpdateForm&) { RFT.SysID = RFL.RFT_SysID; },
      .onClose =
          [](shell::UpdateForm& form) {
            // A cancelled insert, a change or a delete leaves the remembered field as it was.
            if (form.callerRequest() != request::InsertRecord || form.response() != request::RequestCompleted) return;
            // Copies the whole record, though priming reads only some of its fields; the name, for
            // one, is not carried over.
            lastAdded() = RFL;
          },
  });
}
