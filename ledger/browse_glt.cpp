/*
 * Describes the browse of the GLtrn table and starts it through the shared browse template.
 * Columns read the fields of the shared GLT record, roles connect the buttons and the tab sheet to
 * the template's actions, and the list settings add the keys, a locator for each, and the update
 * form. The tabs name the keys in the sequence of the orders, so a new key needs an entry in both
 * places.
 */
#include "ledger/tables/gltrn_table.h"
#include "ledger/transaction_windows.h"
#include "runtime/data/record_binding.h"
#include "shell/templates/browse_procedure.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// AMT appears as stored, with SIGN beside it in a column of its own; neither is applied to the
// other here. DATE is formatted for display by its picture @d2. REF travels with each row without
// being shown.
ui::WindowDesc gltBrowseWindow() {
  return ui::window("Browse the GLtrn File", {0, 0, 398, 198})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 22, 382, 130},
                   {
                       ui::column(GLT.SYSID, "44R(2)|M~Sysid~C(0)@n_10@"),
                       ui::column(GLT.TYPE, "22L(2)|M~Type~@s1@"),
                       ui::column(GLT.GLA_SYSID, "44R(2)|M~Gla sysid~C(0)@n_10@"),
                       ui::column(GLT.BATCH, "30R(2)|M~Batch~C(0)@n_6@"),
                       ui::column(GLT.POSTED, "28R(2)|M~Posted~C(0)@n1@"),
                       ui::column(GLT.DATE, "44R(2)|M~Date~C(0)@d2@"),
                       ui::column(GLT.AMT, "60D(12)|M~Amt~C(0)@n-15.2@"),
                       ui::column(GLT.SIGN, "22L(2)|M~Sign~@s1@"),
                       ui::column(GLT.ENT_TYP, "30L(2)|M~Ent typ~@s1@"),
                       ui::column(GLT.CODE, "44L(2)|M~Code~@s10@"),
                       ui::kept(GLT.REF),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {247, 156, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {296, 156, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {345, 156, 45, 14}).role(Role::Delete),
          ui::sheet("?CURRENTTAB", {4, 4, 390, 172},
                    {ui::tab("?TAB:1", "GLT:K__"), ui::tab("?TAB:2", "GLT:K_GLA"), ui::tab("?TAB:3", "GLT:K_Batch")})
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {349, 180, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void GLTtu() {
  using shell::Locator;
  // GLTfe is passed as a function, not called here: the template runs it for the update buttons.
  shell::RunBrowse({
      .procedure = "GLTtu",
      .tables = {&GLtrn},
      .window = gltBrowseWindow,
      // The record number order positions on the typed digit; the others step to the next row when
      // the current one begins with the typed character.
      .list = {.table = &GLtrn,
               .orders = {{&GLT_K__, Locator::Jump}, {&GLT_K_GLA, Locator::Step}, {&GLT_K_BATCH, Locator::Step}},
               .popup = shell::PopupKind::Empty,
               .updateForm = GLTfe},
  });
}

}  // namespace ledger
