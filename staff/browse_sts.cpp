/*
 * Describes the browse window of the staff schedule and hands it, with its table, sort orders and
 * update form, to shell::RunBrowse, which does the work. The window goes over as a function to
 * call, not as a finished description. Controls carry roles because the template finds its buttons
 * and the sheet of orders by them.
 */
#include "staff/browse_sts.h"

#include "runtime/data/record_binding.h"
#include "shell/templates/browse_procedure.h"
#include "staff/tables/kests_table.h"
#include "staff/update_sts.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The sheet's tabs and the orders in STStu stand in the same sequence: the second tab, "By Staff
// and Date", goes with STS_ByStaffDate. A new order needs both, at the same place.
ui::WindowDesc stsBrowseWindow() {
  // The sheet's right edge is 4 + 352 = 356, as is that of Close (311 + 45). The sheet ends at 4 +
  // 172 = 176, below the edit buttons (156 + 14 = 170) and above Close at 180.
  return ui::window("Browse the KEsts File", {0, 0, 360, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 344, 130},
                   {
                       ui::column(STS.SYSID, "60R(2)|M~Sys ID~C(0)@n-14@"),
                       ui::column(STS.STAFFCODE, "24L(2)|M~Staff~@s3@"),
                       ui::column(STS.INSTALLDATE, "50R(2)|M~Install Date~C(0)@d2@"),
                       ui::column(STS.AMPM, "24L(2)|M~AMPM~@s1@"),
                       ui::column(STS.AVAILABLEUNITS, "56R(2)|M~Available Units~C(0)@n7@"),
                       ui::column(STS.SCHEDULEDUNITS, "56R(2)|M~Scheduled Units~C(0)@n7@"),
                       ui::column(STS.COMPLETEDUNITS, "56R(2)|M~Completed Units~C(0)@n7@"),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "Insert", {213, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "Change", {258, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "Delete", {303, 156, 45, 14}).role(Role::Delete),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 352, 172},
              {ui::tab("?TAB:1", "By System ID"), ui::tab("?TAB:2", "By Staff and Date"), ui::tab("?TAB:3", "By Date")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {311, 180, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void STStu() {
  using shell::Locator;
  shell::RunBrowse({
      .procedure = "STStu",
      .tables = {&KEsts},
      .window = stsBrowseWindow,
      .list = {.table = &KEsts,
               .orders = {{&STS_BySysID, Locator::Step},
                          {&STS_ByStaffDate, Locator::Step},
                          {&STS_ByDate, Locator::Step}},
               .popup = shell::PopupKind::UpdateOnly,
               .updateForm = STSfe},
  });
}
