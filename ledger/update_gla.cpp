/*
 * Runs the account form: a three-tab window over the current GLA record, whose last tab lists the
 * account's balances. GLAfe hands the shared form runner a description made of the window builder,
 * the balance list with its own update form, and a few callbacks. A NewAccount object in GLAfe's
 * frame ties two of those callbacks together: one notes which balances exist once the account has
 * its number, the other removes later additions if the form closes without completing. The balance
 * scans work through the thread's shared GLB buffer, so they save it first and put it back
 * afterwards.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/account_windows.h"
#include "ledger/balance_windows.h"
#include "ledger/form_lines.h"
#include "ledger/ledger_writers.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// The account each thread's form last accepted, for Ctrl+' and the history button.
shell::FieldRecall accountRecall{shell::RecallScope::Thread};

ui::ControlDesc glaGeneralTab() {
  return FormLines()
      .entry("Sysid:", "GLA:SYSID", "@n_10", GLA.SYSID, "Account unique record identifier", 44)
      .firstField()
      .entry("Num1:", "GLA:NUM1", "@s4", GLA.NUM1, "Account number - part 1", 22)
      .entry("Num2:", "GLA:NUM2", "@s4", GLA.NUM2, "Account number - part 2", 22)
      .entry("Num3:", "GLA:NUM3", "@s4", GLA.NUM3, "Account number - part 3", 22)
      .entry("Dept:", "GLA:DEPT", "@s3", GLA.DEPT, "Department", 18)
      .entry("Title:", "GLA:TITLE", "@s30", GLA.TITLE, "Account title", 124)
      .entry("Level:", "GLA:LEVEL", "@s1", GLA.LEVEL, "Account level (H,S,C,D,' ')", 12)
      .entry("Type:", "GLA:TYPE", "@s1", GLA.TYPE, "Account type (P,B,O,C,' ')", 12)
      .entry("Bal:", "GLA:BAL", "@s1", GLA.BAL, "Default balance type (D/C)", 12)
      .entry("Prompt:", "GLA:PROMPT", "@s1", GLA.PROMPT, "Prompt when entry made (Y / N / Beep)", 12)
      .tab("?TAB:1", "General");
}

ui::ControlDesc glaGeneralTab2() {
  return FormLines()
      .entry("Split:", "GLA:SPLIT", "@s1", GLA.SPLIT, "Split entries as per set % (Y / N)", 12)
      .entry("Mask:", "GLA:MASK", "@s10", GLA.MASK, "User-defined mask", 44)
      .entry("Note:", "GLA:NOTE", "@s5", GLA.NOTE, "Report note reference", 24)
      .entry("Code2:", "GLA:CODE2", "@s15", GLA.CODE2, "Other code for export", 64)
      .entry("Forward:", "GLA:FORWARD", "@n_8", GLA.FORWARD, "Account for balance forward", 36)
      .entry("Title2:", "GLA:TITLE2", "@s30", GLA.TITLE2, "Second title", 124)
      .tab("?TAB:2", "General (cont.)");
}

ui::ControlDesc balanceTab() {
  // The columns are bound to the GLB buffer and show only the key fields and the opening balance,
  // not the period debits and credits. The three buttons end flush with the list: 215 + 45 = 260 =
  // 10 + 250.
  return ui::tab("?TAB:3", "GLbal",
                 {
                     ui::list("?LIST", {10, 22, 250, 120},
                              {
                                  ui::column(GLB.GLA_SYSID, "44R(2)|M~Gla sysid~C(0)@n_10@"),
                                  ui::column(GLB.YEAR, "20L(2)|M~Year~@s3@"),
                                  ui::column(GLB.PBN_NUM, "44R(2)|M~Pbn num~C(0)@n_10@"),
                                  ui::column(GLB.OPEN, "64D(12)|M~Open~C(0)@n-16.2@"),
                              }),
                     ui::button("?INSERT", "&Insert", {117, 148, 45, 14}).role(Role::Insert),
                     ui::button("?CHANGE", "&Change", {166, 148, 45, 14}).role(Role::Change),
                     ui::button("?DELETE", "&Delete", {215, 148, 45, 14}).role(Role::Delete),
                 });
}

ui::WindowDesc glaFormWindow() {
  return ui::window("Update the GLacc File", {0, 0, 276, 200})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 268, 172}, {glaGeneralTab(), glaGeneralTab2(), balanceTab()}),
          ui::button("?OK", "&OK", {178, 180, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {227, 180, 45, 14}).role(Role::Cancel),
      });
}

// The balance rows under account `account`, by their record positions.
std::vector<std::string> balancesOf(std::int32_t account) {
  std::vector<std::string> positions;
  // Each read below overwrites GLB, which the balance list also uses, so the caller's values are
  // set aside here.
  GLbalRecord kept = GLB;
  GLB.GLA_SYSID = account;
  // With the account number, a blank year forms the start key, so the scan begins at the account's
  // first year code. GLA_SYSID leads GLB:K_GLA, which keeps an account's rows together.
  GLB.YEAR = "";
  GLbal.setAt(GLB_K_GLA);
  // The error test comes first because GLB holds no new row after a failed read or at the end of
  // the file. For account 1200 the loop also stops at the first row of 1201.
  for (GLbal.next(); rt::errorCode() == 0 && GLB.GLA_SYSID == account; GLbal.next()) {
    positions.push_back(GLbal.position());
  }
  // This restores the field values only; the table's reading position stays where the scan
  // stopped.
  GLB = kept;
  return positions;
}

// A new account's balances: those its balance list added are removed again when the account's
// insert is cancelled, so that the next account given the same number does not inherit them.
struct NewAccount {
  // Zero means that no number has been noted, and the closing callback then leaves the balances
  // alone.
  std::int32_t number = 0;
  std::vector<std::string> balancesBefore;

  void numbered() {
    // GLA.SYSID must already hold the new number here, which is why this runs after numbering and
    // not before it.
    number = GLA.SYSID;
    balancesBefore = balancesOf(number);
  }
  void dropAddedBalances() const {
    GLbalRecord kept = GLB;
    // The positions are gathered in full before the first erase, so no deletion can disturb a
    // running scan. If one row stood before and three stand now, the two new ones go and the old
    // one stays.
    for (const std::string& position : balancesOf(number)) {
      if (std::find(balancesBefore.begin(), balancesBefore.end(), position) != balancesBefore.end()) continue;
      GLbal.reget(position);
      // Erasing acts on the row just fetched, so a position that can no longer be read is passed
      // over.
      if (rt::errorCode() == 0) GLbal.erase();
    }
    GLB = kept;
  }
};

}  // namespace

void GLAfe() {
  // Both callbacks hold this object by reference, so it has to outlast the RunUpdateForm call.
  // Each opening of the form starts afresh with number 0.
  NewAccount added;
  shell::RunUpdateForm({
      .procedure = "GLAfe",
      .table = &GLacc,
      .writers = kGlaWriters,
      .tables = {&GLacc, &GLbal},
      .window = glaFormWindow,
      .lists = {{.table = &GLbal,
                 .orders = {{&GLB_K_GLA,
                             shell::Locator::Step,
                             {{.link = GLB.GLA_SYSID, .parent = GLA.SYSID, .boundAs = "BRW2::Sort1:Reset:GLA:SysID"}}}},
                 .popup = shell::PopupKind::UpdateOnly,
                 .updateForm = UpdateGLbal}},
      .recall = &accountRecall,
      .keyTexts = {{&GLA_K_CODE, "GLA:K_Code"}},
      .primeBeforeNumbering = [](shell::UpdateForm&) { GLA.ACTIVE = 1; },
      .primeAfterNumbering = [&added](shell::UpdateForm&) { added.numbered(); },
      .onClose =
          [&added](shell::UpdateForm& form) {
            // After a completed request the added balances belong to a stored account and must
            // stay; any other response undoes them.
            if (added.number != 0 && form.response() != request::RequestCompleted) added.dropAddedBalances();
          },
  });
}

}  // namespace ledger
