/*
 * Describes the browse window of the staff members and starts it through shell::RunBrowse with the
 * table, six sort orders and the update form. The description holds layout and roles, while STTtu
 * holds the keys behind the tabs, so a change to the orders touches both. Insert, Change and
 * Delete lead to STTfe, which is passed as a function like the window itself.
 */
#include "staff/browse_stt.h"

#include "runtime/data/record_binding.h"
#include "shell/templates/browse_procedure.h"
#include "staff/tables/kestt_table.h"
#include "staff/update_stt.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// ZIP and DISTANCE are kept with the list but have no heading or picture, so the eleven entries
// make nine visible columns. Two of the orders, "By Zip Code" and "By Distance", go by values the
// user does not see in the list.
ui::WindowDesc sttBrowseWindow() {
  // The edit buttons stand edge to edge: 223 + 45 = 268 and 268 + 45 = 313. Close ends at 361 + 45
  // = 406, level with the sheet's right edge (4 + 402), so a change of width has to move them
  // together.
  return ui::window("Browse the KEstt File", {0, 0, 410, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 394, 130},
                   {
                       ui::column(STT.SYSID, "40R(2)|M~Sys ID~C(0)@n_10@"),
                       ui::column(STT.STAFFCODE, "22L(2)|M~Staff~@s3@"),
                       ui::column(STT.REGION, "40L(2)|M~Region~@s10@"),
                       ui::column(STT.NAME, "70L(2)|M~Name~@s40@"),
                       ui::column(STT.COMPANY, "100L(2)|M~Company~@s40@"),
                       ui::column(STT.PH_A, "18L(2)|M~Area~@s3@"),
                       ui::column(STT.PH_N, "36L(2)|M~Phone~@K<##-####K@"),
                       ui::column(STT.FX_A, "18L(2)|M~Area~@s3@"),
                       ui::column(STT.FX_N, "36L(2)|M~Fax~@K<##-####K@"),
                       ui::kept(STT.ZIP),
                       ui::kept(STT.DISTANCE),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "Insert", {223, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "Change", {268, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "Delete", {313, 156, 45, 14}).role(Role::Delete),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 402, 172},
              {ui::tab("?TAB:1", "By Sys ID"), ui::tab("?TAB:2", "By Staff Code"), ui::tab("?TAB:3", "By Name"),
               ui::tab("?TAB:4", "By Zip Code"), ui::tab("?TAB:5", "By Region"), ui::tab("?TAB:6", "By Distance")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {361, 180, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void STTtu() {
  using shell::Locator;
  // The orders follow the tabs by position: the fourth tab, "By Zip Code", goes with
  // STT_ByZipCode, the fourth entry. Swapping entries here without the tabs would put a wrong
  // caption on an order.
  shell::RunBrowse({
      .procedure = "STTtu",
      .tables = {&KEstt},
      .window = sttBrowseWindow,
      .list = {.table = &KEstt,
               .orders = {{&STT_BySysID, Locator::Step},
                          {&STT_ByStaffCode, Locator::Step},
                          {&STT_ByName, Locator::Step},
                          {&STT_ByZipCode, Locator::Step},
                          {&STT_ByRegion, Locator::Step},
                          {&STT_ByDistance, Locator::Step}},
               .popup = shell::PopupKind::UpdateOnly,
               .updateForm = STTfe},
  });
}
