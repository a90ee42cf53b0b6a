/*
 * Sets up the browse of the PBlnk table, whose rows hold two number and code pairs under one type.
 * The window binds its columns to the shared PBL record and marks its controls with roles; the
 * template takes these, the five key orders and the update form, and runs the list. The five tabs
 * follow the sequence of the five orders, which keeps the heading of a tab true to the sorting
 * under it.
 */
#include "ledger/link_windows.h"
#include "ledger/tables/pblnk_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/browse_procedure.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// The pictures limit what a cell can show: RATE with @n5.2 has five positions, the point and two
// decimals included, so 99.99 is the largest value that fits. TYPE comes first in the list, which
// puts the field the locator works on at the left.
ui::WindowDesc pblBrowseWindow() {
  return ui::window("Browse the PBlnk File", {0, 0, 398, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 382, 130},
                   {
                       ui::column(PBL.TYPE, "20L(2)|M~Type~@s2@"),
                       ui::column(PBL.SYSID1, "44R(2)|M~Sysid1~C(0)@n_10@"),
                       ui::column(PBL.CODE1, "96L(2)|M~Code1~@s30@"),
                       ui::column(PBL.SYSID2, "44R(2)|M~Sysid2~C(0)@n_10@"),
                       ui::column(PBL.CODE2, "96L(2)|M~Code2~@s30@"),
                       ui::column(PBL.FLAG1, "24L(2)|M~Flag1~@s1@"),
                       ui::column(PBL.RATE, "36D(8)|M~Rate~C(0)@n5.2@"),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {247, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {296, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {345, 156, 45, 14}).role(Role::Delete),
          ui::sheet("?CURRENTTAB", {4, 4, 390, 172},
                    {ui::tab("?TAB:1", "PBL:K_S1"), ui::tab("?TAB:2", "PBL:K_C1"), ui::tab("?TAB:3", "PBL:K_S2"),
                     ui::tab("?TAB:4", "PBL:K_C2"), ui::tab("?TAB:5", "PBL:K_S1C2")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Close", {300, 180, 45, 14}).role(Role::Close),
          ui::button("?HELP", "Help", {349, 180, 45, 14}).action(ui::showHelp).role(Role::Unguarded),
      });
}

}  // namespace

// Every order begins with the link type: the locator and the thumb work on it, and a locator jump
// clears the order's other components.
void PBLtu() {
  using shell::Locator;
  // As the locator works on the type, typing A on a row of type AA steps to the next row, which
  // may be another AA.
  shell::RunBrowse({
      .procedure = "PBLtu",
      .tables = {&PBlnk},
      .window = pblBrowseWindow,
      .list = {.table = &PBlnk,
               .orders = {{&PBL_K_S1, Locator::Step},
                          {&PBL_K_C1, Locator::Step},
                          {&PBL_K_S2, Locator::Step},
                          {&PBL_K_C2, Locator::Step},
                          {&PBL_K_S1C2, Locator::Step}},
               .popup = shell::PopupKind::Empty,
               .updateForm = PBLfe},
  });
}

}  // namespace ledger
