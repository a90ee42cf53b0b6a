/*
 * Edits one ledger transaction in a window of three tabs: two of labelled entries and one for the
 * long comment. Every control is bound to a field of the thread's GLT buffer, so the runner and
 * the window work on the same record without passing it along. GLTfe only describes the form; it
 * adds no lists and no callbacks of its own.
 */
#include "ledger/form_lines.h"
#include "ledger/ledger_writers.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/transaction_windows.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// The transaction each thread's form last accepted, for Ctrl+' and the history button.
shell::FieldRecall transactionRecall{shell::RecallScope::Thread};

ui::ControlDesc gltGeneralTab() {
  // The text pictures match the declared widths, such as @s1 for the one-character TYPE and SIGN,
  // so an entry neither cuts a stored value nor takes more than the field holds. DATE is stored as
  // a number and becomes a date only through its picture. Widen a field and its picture together.
  return FormLines()
      .entry("Sysid:", "GLT:SYSID", "@n_10", GLT.SYSID, "Unique record identifier", 44)
      .firstField()
      .entry("Type:", "GLT:TYPE", "@s1", GLT.TYPE, "Transaction type (S,G,B,P,T)", 12)
      .entry("Gla sysid:", "GLT:GLA_SYSID", "@n_10", GLT.GLA_SYSID, "Account reference", 44)
      .entry("Batch:", "GLT:BATCH", "@n_6", GLT.BATCH, "Posting batch number", 30)
      .entry("Posted:", "GLT:POSTED", "@n1", GLT.POSTED, "Posted flag", 12)
      .entry("Date:", "GLT:DATE", "@d2", GLT.DATE, "Transaction date", 44)
      .entry("Amt:", "GLT:AMT", "@n-15.2", GLT.AMT, "Transaction amount", 64)
      .entry("Sign:", "GLT:SIGN", "@s1", GLT.SIGN, "Debit/credit", 12)
      .entry("Ent typ:", "GLT:ENT_TYP", "@s1", GLT.ENT_TYP, "Entry type (G,C,P,R)", 12)
      // The whole 20-character code: a shorter picture would cut a longer code on accept.
      .entry("Code:", "GLT:CODE", "@s20", GLT.CODE, "Transaction code", 84)
      .tab("?TAB:1", "General");
}

ui::ControlDesc gltGeneralTab2() {
  // These fields continue the first tab in record order, from REF to FLAG2. Ten digits are enough
  // for BKM_SYSID, since the largest 32-bit number, 2147483647, has ten.
  return FormLines()
      .entry("Ref:", "GLT:REF", "@s20", GLT.REF, "Transaction reference", 84)
      .entry("Description:", "GLT:DESC", "@s40", GLT.DESC, "Description", 160)
      .entry("From:", "GLT:ORIGIN", "@s3", GLT.ORIGIN, "Origin of entry (formerly GLT:From)", 20)
      // A bank number of any size: a two-digit picture would refuse every number from 100 on.
      .entry("Bkm sysid:", "GLT:BKM_SYSID", "@n_10b", GLT.BKM_SYSID, "Bank number", 44)
      .entry("Anl1:", "GLT:ANL1", "@s3", GLT.ANL1, "Analysis code 1", 20)
      .entry("Anl2:", "GLT:ANL2", "@s3", GLT.ANL2, "Analysis code 2", 20)
      .entry("Anl3:", "GLT:ANL3", "@s3", GLT.ANL3, "Analysis code 3", 20)
      .entry("Flag1:", "GLT:FLAG1", "@s1", GLT.FLAG1, "Flag number 1", 12)
      .entry("Flag2:", "GLT:FLAG2", "@s1", GLT.FLAG2, "Flag number 2", 12)
      .tab("?TAB:2", "General (cont.)");
}

ui::ControlDesc commentTab() {
  // The comment is too long for a single-line entry, so this tab is laid out by hand and not with
  // FormLines. Its field is a CString<301>: 300 characters and the closing null.
  return ui::tab("?TAB:3", "Comment",
                 {ui::prompt("?GLT:COMMENT:PROMPT", "Comment:", {10, 22, 40, 10}),
                  ui::text("?GLT:COMMENT", {10, 34, 236, 120}).use(GLT.COMMENT).tip("Comments")});
}

ui::WindowDesc gltFormWindow() {
  // The sheet and the Cancel button share a right edge, 4 + 256 = 215 + 45 = 260, four units
  // inside the window. Change these figures together when resizing.
  return ui::window("Update the GLtrn File", {0, 0, 264, 200})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 256, 172}, {gltGeneralTab(), gltGeneralTab2(), commentTab()}),
          ui::button("?OK", "&OK", {166, 180, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {215, 180, 45, 14}).role(Role::Cancel),
      });
}

}  // namespace

void GLTfe() {
  // Only GLtrn is listed among the form's tables, so an entry that refers to another record, such
  // as GLA_SYSID, is a bare number here with no lookup of its own.
  shell::RunUpdateForm({
      .procedure = "GLTfe",
      .table = &GLtrn,
      .writers = kGltWriters,
      .tables = {&GLtrn},
      .window = gltFormWindow,
      .recall = &transactionRecall,
  });
}

}  // namespace ledger
