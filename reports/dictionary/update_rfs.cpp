/*
 * Edits one KErfs record: its name as text and its file type through a drop-down of names. The
 * form works on the thread's RFS buffer, where the name box keeps the chosen file type's id in
 * RFT_SysID. The choices come from fillFileTypes, which UpdateRFL uses as well, so both forms
 * offer the same file types.
 */
#include "reports/dictionary/update_rfs.h"

#include <string>

#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/file_type_choices.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/update_form.h"

namespace ui = rt::ui;
using ui::Role;

void UpdateRFS() {
  // Tied to the id in the RFS buffer, so the user picks a name while the record stores a number.
  // It must outlive the form, which holds a pointer to it.
  shell::NameBox fileTypes(RFS.RFT_SysID, dictionary::fillFileTypes);
  // Captures the name box by reference, because describe has to link the combo to the same box
  // that is handed to the form below.
  auto window = [&] {
    return ui::window("Update the KErfs File", {0, 0, 220, 92})
        .mdi()
        .centred()
        .font("MS Sans Serif", 8)
        .controls({
            ui::sheet("?CURRENTTAB", {4, 4, 212, 66},
                      {ui::tab("?TAB:1", "General",
                               {
                                   ui::prompt("?RFS:SYSID:PROMPT", "Sys ID:", {8, 20, 60, 10}).role(Role::FirstField),
                                   ui::entry("?RFS:SYSID", "@n-13", {72, 20, 60, 10})
                                       .use(RFS.SysID)
                                       .tip("Unique record identifier")
                                       .readOnly(),
                                   ui::prompt("?L:REPORTFILETYPE:PROMPT", "Report File Type:", {8, 34, 60, 10}),
                                   fileTypes.describe(ui::combo("?L:REPORTFILETYPE", "@s100", {72, 34, 140, 10}, 10,
                                                                "400L(1)~File Types~@s100@")),
                                   ui::prompt("?RFS:SECTIONNAME:PROMPT", "Section Name:", {8, 48, 60, 10}),
                                   ui::entry("?RFS:SECTIONNAME", "@s60", {72, 48, 140, 10})
                                       .use(RFS.SectionName)
                                       .tip("Description of report section"),
                               })}),
            ui::button("?OK", "&OK", {122, 74, 45, 14}).defaultButton().role(Role::Ok),
            ui::button("?CANCEL", "Cancel", {171, 74, 45, 14}).role(Role::Cancel),
        });
  };
  // There are no priming hooks, so a new section starts with what the caller left in the RFS
  // buffer, and RFT.SysID is not set on completion as it is in UpdateRFL.
  shell::RunUpdateForm({
      .procedure = "UpdateRFS",
      .table = &KErfs,
      .writers = kRfsWriters,
      .tables = {&KErfs, &KErft},
      .window = window,
      .nameBoxes = {&fileTypes},
  });
}
