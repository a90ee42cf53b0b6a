/*
 * Edits one typed link between two records, each side given by a number and a code. PBLfe passes
 * the form runner the table, its writers, a one-tab window bound to the thread's PBL buffer, and
 * the recall object that keeps the last accepted link.
 */
#include "ledger/form_lines.h"
#include "ledger/ledger_writers.h"
#include "ledger/link_windows.h"
#include "ledger/tables/pblnk_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// The link each thread's form last accepted, for Ctrl+' and the history button.
shell::FieldRecall linkRecall{shell::RecallScope::Thread};

ui::WindowDesc pblFormWindow() {
  // The link's own SYSID, its primary key, has no entry, so the user cannot change it here. The
  // code pictures, @s30, match the 30 characters of CODE1 and CODE2.
  return ui::window("Update the PBlnk File", {0, 0, 220, 150})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 212, 122},
                    {FormLines()
                         .entry("Type:", "PBL:TYPE", "@s2", PBL.TYPE, "Link type", 16)
                         .firstField()
                         .entry("Sysid1:", "PBL:SYSID1", "@n_10", PBL.SYSID1, "First record", 44)
                         .entry("Code1:", "PBL:CODE1", "@s30", PBL.CODE1, "First code", 124)
                         .entry("Sysid2:", "PBL:SYSID2", "@n_10", PBL.SYSID2, "Second record", 44)
                         .entry("Code2:", "PBL:CODE2", "@s30", PBL.CODE2, "Second code", 124)
                         .entry("Flag1:", "PBL:FLAG1", "@s1", PBL.FLAG1, "Flag number 1", 12)
                         .entry("Rate:", "PBL:RATE", "@n5.2", PBL.RATE, "Rate", 28)
                         .tab("?TAB:1", "General")}),
          ui::button("?OK", "&OK", {122, 130, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {171, 130, 45, 14}).role(Role::Cancel),
      });
}

}  // namespace

void PBLfe() {
  // There are no callbacks or lists, so whatever the form does beyond showing the window comes
  // from RunUpdateForm and the writers.
  shell::RunUpdateForm({
      .procedure = "PBLfe",
      .table = &PBlnk,
      .writers = kPblWriters,
      .tables = {&PBlnk},
      .window = pblFormWindow,
      .recall = &linkRecall,
  });
}

}  // namespace ledger
