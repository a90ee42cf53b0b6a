/*
 * Declares a browse over the GLacc table as data, with no event code of its own. The window
 * function ties list columns to fields of the shared GLA record, and the roles on the buttons and
 * the sheet tell the browse template what each control is for. The entry procedure hands this
 * window to the template together with the table, its key orders and the form that edits a row.
 * Tabs and orders are two lists in the same sequence, so a change to one needs the matching change
 * to the other.
 */
#include "ledger/account_windows.h"
#include "ledger/tables/glacc_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/browse_procedure.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// One list serves all three tabs: the sheet spans 4 to 176 from top to bottom and so encloses the
// list and the update buttons, while Close and Help start at 180, below it. CODE2 is kept with the
// row but has no format, so it gets no column.
ui::WindowDesc glaBrowseWindow() {
  return ui::window("Browse the GLacc File", {0, 0, 358, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 342, 130},
                   {
                       ui::column(GLA.SYSID, "44R(2)|M~Sysid~C(0)@n_10@"),
                       ui::column(GLA.NUM1, "22L(2)|M~Num1~@s4@"),
                       ui::column(GLA.NUM2, "22L(2)|M~Num2~@s4@"),
                       ui::column(GLA.NUM3, "22L(2)|M~Num3~@s4@"),
                       ui::column(GLA.DEPT, "20L(2)|M~Dept~@s3@"),
                       ui::column(GLA.TITLE, "120L(2)|M~Title~@s30@"),
                       ui::column(GLA.LEVEL, "24L(2)|M~Level~@s1@"),
                       ui::column(GLA.TYPE, "22L(2)|M~Type~@s1@"),
                       ui::column(GLA.BAL, "16L(2)|M~Bal~@s1@"),
                       ui::kept(GLA.CODE2),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {207, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {256, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {305, 156, 45, 14}).role(Role::Delete),
          ui::sheet("?CURRENTTAB", {4, 4, 350, 172},
                    {ui::tab("?TAB:1", "GLA:K__"), ui::tab("?TAB:2", "GLA:K_Code"), ui::tab("?TAB:3", "GLA:K_Code2")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Close", {260, 180, 45, 14}).role(Role::Close),
          ui::button("?HELP", "Help", {309, 180, 45, 14}).action(ui::showHelp).role(Role::Unguarded),
      });
}

}  // namespace

void GLAtu() {
  using shell::Locator;
  shell::RunBrowse({
      .procedure = "GLAtu",
      .tables = {&GLacc},
      .window = glaBrowseWindow,
      // The record number order positions on the typed digit; the others step to the next row when
      // the current one begins with the typed character.
      .list = {.table = &GLacc,
               .orders = {{&GLA_K__, Locator::Jump}, {&GLA_K_CODE, Locator::Step}, {&GLA_K_CODE2, Locator::Step}},
               .popup = shell::PopupKind::Empty,
               .updateForm = GLAfe},
  });
}

}  // namespace ledger
