/*
 * Describes a browse over the field sections and runs it through shell::RunBrowse. The sheet has
 * one tab for each order of the list, in the same sequence, so a tab added or moved needs the same
 * change in the orders. The second order shows only the sections of the file type in RFT, and the
 * button on its tab runs a selection list to put another type there.
 */
#include "reports/dictionary/browse_rfs.h"

#include "reports/dictionary/field_list_resequencing.h"
#include "reports/dictionary/selection_lists.h"
#include "reports/dictionary/update_rfs.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The columns are bound to the fields of RFS, and the buttons get their standard behaviour from
// their roles; only the two with an action run code named here.
ui::WindowDesc rfsBrowseWindow() {
  return ui::window("Browse the KErfs File", {0, 0, 257, 188})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 241, 124},
                   {
                       ui::column(RFS.SysID, "45R(1)|M~Sys ID~C(0)@n-_11@"),
                       ui::column(RFS.RFT_SysID, "45R(1)|M~RFT SysID~C(0)@n-_11@"),
                       ui::column(RFS.SectionName, "80L(1)|M~Section Name~@s60@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT:2", "&Select", {57, 148, 45, 14}).role(Role::Select),
          ui::button("?INSERT:3", "&Insert", {106, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE:3", "&Change", {155, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE:3", "&Delete", {204, 148, 45, 14}).role(Role::Delete),
          ui::button("?RESEQRFLBUTTON", "Reseq RFL", {77, 170, 45, 14}).action(BrowseRFLReseq),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 249, 162},
              {
                  ui::tab("?TAB:2", "RFS:K__",
                          {ui::entry("?RFS:SYSID", "@n-13", {9, 172, 60, 10}).use(RFS.SysID).role(Role::Locator)}),
                  ui::tab("?TAB:3", "RFS:K_RFT", {ui::button("?SELECTKERFT", "KErft", {8, 148, 45, 14}).action([] {
                            // Must be set before the call: SelectKErft takes no arguments, so the
                            // request can reach it only through this global.
                            GlobalRequest = request::SelectRecord;
                            SelectKErft();
                          })}),
              })
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {209, 170, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void BrowseRFS() {
  using shell::Locator;
  // In the second order, link is matched with parent: with 12 in RFT.SysID, only sections whose
  // RFS.RFT_SysID is 12 are listed. KErft is opened for that parent value. The number order has an
  // incremental locator, typed into the entry on its tab, while the limited order steps and has no
  // entry.
  shell::RunBrowse({
      .procedure = "BrowseRFS",
      .tables = {&KErfs, &KErft},
      .window = rfsBrowseWindow,
      .list = {.table = &KErfs,
               .orders = {{&RFS_K__, Locator::Incremental},
                          {&RFS_K_RFT,
                           Locator::Step,
                           {{.link = RFS.RFT_SysID, .parent = RFT.SysID, .boundAs = "BRW1::Sort1:Reset:RFT:SysID"}}}},
               .updateForm = UpdateRFS},
  });
}
