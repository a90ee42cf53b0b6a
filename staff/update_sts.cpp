/*
 * Lays out the form of one schedule record and hands it to the shared update form driver. The
 * controls are bound to the fields of the record buffer `STS`, so the form edits that buffer
 * directly, and the driver gets the table, its writers and the recall record along with the
 * window. The code here adds no check of its own on staff code, date or units.
 */
#include "staff/update_sts.h"

#include "runtime/data/record_binding.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"
#include "staff/staff_writers.h"
#include "staff/tables/kests_table.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The recall record of every schedule form of the run.
shell::FieldRecall scheduleRecall{shell::RecallScope::Run};

// The bindings refer to the `STS` buffer of the thread that calls this, since each thread has its
// own. The radio values are the stored texts "A" and "P", which are part of two keys, so other
// values here would no longer match the records already stored.
ui::WindowDesc stsFormWindow() {
  return ui::window("Update the KEsts File", {0, 0, 232, 214})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::prompt("?STS:SYSID:PROMPT", "Sys ID:", {8, 8, 70, 10}).role(Role::FirstField),
          ui::entry("?STS:SYSID", "@n-14", {82, 8, 60, 10}).use(STS.SYSID).tip("System ID").readOnly(),
          ui::prompt("?STS:STAFFCODE:PROMPT", "Staff Code:", {8, 22, 70, 10}),
          ui::entry("?STS:STAFFCODE", "@s3", {82, 22, 24, 10})
              .use(STS.STAFFCODE)
              .tip("Staffmember initials (lookup via PBS type 'DS')"),
          ui::prompt("?STS:INSTALLDATE:PROMPT", "Install Date:", {8, 36, 70, 10}),
          ui::entry("?STS:INSTALLDATE", "@d2", {82, 36, 50, 10}).use(STS.INSTALLDATE).tip("Install Date"),
          ui::option("?STS:AMPM", "AMPM", {82, 48, 70, 22},
                     {ui::radio("?STS:AMPM:RADIO1", "AM", {88, 57, 28, 10}).value("A"),
                      ui::radio("?STS:AMPM:RADIO2", "PM", {120, 57, 28, 10}).value("P")})
              .use(STS.AMPM),
          ui::prompt("?STS:AVAILABLEUNITS:PROMPT", "&Available Units:", {8, 74, 70, 10}),
          ui::entry("?STS:AVAILABLEUNITS", "@n7", {82, 74, 40, 10}).use(STS.AVAILABLEUNITS),
          ui::prompt("?STS:SCHEDULEDUNITS:PROMPT", "&Scheduled Units:", {8, 88, 70, 10}),
          ui::entry("?STS:SCHEDULEDUNITS", "@n7", {82, 88, 40, 10}).use(STS.SCHEDULEDUNITS).tip("Scheduled Units"),
          ui::prompt("?STS:COMPLETEDUNITS:PROMPT", "&Completed Units:", {8, 102, 70, 10}),
          ui::entry("?STS:COMPLETEDUNITS", "@n7", {82, 102, 40, 10})
              .use(STS.COMPLETEDUNITS)
              .tip("Completed Units for this Day"),
          ui::prompt("?STS:NOTES:PROMPT", "&Notes:", {8, 116, 70, 10}),
          ui::text("?STS:NOTES", {82, 116, 142, 72}).use(STS.NOTES).tip("Notes about today's schedule for this staff"),
          ui::button("?OK", "&OK", {130, 194, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {179, 194, 45, 14}).role(Role::Cancel),
      });
}

}  // namespace

// The window is passed as a function, so its bindings are made only when the driver calls it.
// STS:BySysID alone gets a key text because it is the table's one unique key; a second record for
// the same staff member and half day breaks no key.
void STSfe() {
  shell::RunUpdateForm({
      .procedure = "STSfe",
      .table = &KEsts,
      .writers = kStsWriters,
      .tables = {&KEsts},
      .window = stsFormWindow,
      .recall = &scheduleRecall,
      .keyTexts = {{&STS_BySysID, "By System ID"}},
  });
}
