/*
 * Describes a browse over the report file types and runs it through shell::RunBrowse. The tabs of
 * the sheet and the orders of the list stand in the same sequence, number, name, type, and have to
 * be kept that way. Every tab carries an entry bound to the RFT field its order sorts by, which
 * serves as the locator for that order.
 */
#include "reports/dictionary/browse_rft.h"

#include "reports/dictionary/update_rft.h"
#include "reports/tables/kerft_table.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The three locator entries lie almost on top of each other at the lower left; that works because
// each belongs to a different tab and only the current tab's controls show.
ui::WindowDesc rftBrowseWindow() {
  return ui::window("Browse the KErft File", {0, 0, 300, 188})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 284, 124},
                   {
                       ui::column(RFT.SysID, "45R(1)|M~Sys ID~C(0)@n-_11@"),
                       ui::column(RFT.Type, "40L(1)|M~Type~@s5@"),
                       ui::column(RFT.FileType, "80L(1)|M~File Type~@s100@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT:2", "&Select", {107, 148, 45, 14}).role(Role::Select),
          ui::button("?INSERT:3", "&Insert", {157, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE:3", "&Change", {202, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE:3", "&Delete", {247, 148, 45, 14}).role(Role::Delete),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 292, 162},
              {
                  ui::tab("?TAB:2", "RFT:K__",
                          {ui::entry("?RFT:SYSID", "@n-13", {8, 151, 60, 10}).use(RFT.SysID).role(Role::Locator)}),
                  ui::tab(
                      "?TAB:3", "RFT:KFileType",
                      {ui::entry("?RFT:FILETYPE", "@s100", {9, 150, 60, 10}).use(RFT.FileType).role(Role::Locator)}),
                  ui::tab("?TAB:4", "RFT:KType",
                          {ui::entry("?RFT:TYPE", "@s5", {9, 150, 60, 10}).use(RFT.Type).role(Role::Locator)}),
              })
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {251, 170, 45, 14}).role(Role::Close),
      });
}

}  // namespace

void BrowseRFT() {
  using shell::Locator;
  // None of the orders has a limit, so each runs over the whole table and no other table needs to
  // be open. A further order needs its own tab at the same place in the sheet, with a locator
  // entry if it is to be incremental.
  shell::RunBrowse({
      .procedure = "BrowseRFT",
      .tables = {&KErft},
      .window = rftBrowseWindow,
      .list = {.table = &KErft,
               .orders = {{&RFT_K__, Locator::Incremental},
                          {&RFT_KFileType, Locator::Incremental},
                          {&RFT_KType, Locator::Incremental}},
               .updateForm = UpdateRFT},
  });
}
