/*
 * Declares the browse of GLbal: columns bound to the shared GLB record, three tabs, and the keys
 * that sort the list, all passed to the browse template, which does the work. The template
 * receives the window as a function, and the update form likewise. The sequence of the tabs is
 * that of the orders, and the two must be kept in step.
 */
#include "ledger/balance_windows.h"
#include "ledger/tables/glbal_table.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/browse_procedure.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// DEB, CRD, C_DEB and C_CRD are arrays, of which the list shows the first element. The column
// widths add up to 394 in a list 402 wide, so another column needs a wider list or narrower
// neighbours. The picture of OPEN allows for a minus sign; those of the other amounts do not.
ui::WindowDesc glbBrowseWindow() {
  return ui::window("Browse the GLtrn File", {0, 0, 418, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 402, 130},
                   {
                       ui::column(GLB.GLA_SYSID, "44R(2)|M~Gla SysID~C(0)@n_10@"),
                       ui::column(GLB.YEAR, "22L(2)|M~Year~@s3@"),
                       ui::column(GLB.PBN_NUM, "44R(2)|M~Pbn num~C(0)@n_10@"),
                       ui::column(GLB.OPEN, "60D(12)|M~Open~C(0)@n-16.2@"),
                       ui::column(GLB.DEB[0], "56D(12)|M~Deb~C(0)@n15.2@"),
                       ui::column(GLB.CRD[0], "56D(12)|M~Crd~C(0)@n15.2@"),
                       ui::column(GLB.C_DEB[0], "56D(12)|M~C deb~C(0)@n15.2@"),
                       ui::column(GLB.C_CRD[0], "56D(12)|M~C crd~C(0)@n15.2@"),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {267, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {316, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {365, 156, 45, 14}).role(Role::Delete),
          ui::sheet("?CURRENTTAB", {4, 4, 410, 172},
                    {ui::tab("?TAB:1", "GLB:K_GLA"), ui::tab("?TAB:2", "GLB:K_Year"), ui::tab("?TAB:3", "GLB:K__PBN")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {369, 180, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void GLBtu() {
  using shell::Locator;
  // GLbal has no record number to jump to, so its three orders all use the stepping locator.
  shell::RunBrowse({
      .procedure = "GLBtu",
      .tables = {&GLbal},
      .window = glbBrowseWindow,
      .list = {.table = &GLbal,
               .orders = {{&GLB_K_GLA, Locator::Step}, {&GLB_K_YEAR, Locator::Step}, {&GLB_K__PBN, Locator::Step}},
               .popup = shell::PopupKind::Empty,
               .updateForm = GLBfe},
  });
}

}  // namespace ledger
