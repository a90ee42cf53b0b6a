/*
 * Offers two pick lists built on the browse template, one over KErft and one over KErfs. Each
 * pairs a window, whose sheet has one tab for each sort order, with a list description naming the
 * keys. The result travels in the thread's record buffer, so a caller reads RFT or RFS after the
 * call. No update form is given and the popup is limited to selecting.
 */
#include "reports/dictionary/selection_lists.h"

#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
using shell::Locator;
using ui::Role;

namespace {

// The tabs stand in the same sequence as the orders in SelectKErft: SysID, Type, FileType. Add or
// move a tab and its order together, or a tab would show the list sorted by another key. The entry
// on each tab is bound to the field its key is named for.
ui::WindowDesc fileTypeWindow() {
  return ui::window("Select a KErft Record", {0, 0, 200, 188})
      .mdi()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 184, 124},
                   {
                       ui::column(RFT.SysID, "50R(1)|M~Sys ID~@n-_11@"),
                       ui::column(RFT.Type, "35L(1)|M~Type~@s5@"),
                       ui::column(RFT.FileType, "80L(1)|M~File Type~@s100@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT", "&Select", {147, 148, 45, 14}).role(Role::Select),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 192, 162},
              {
                  ui::tab("?TAB:1", "RFT:K__", {ui::entry("?RFT:SYSID", "@n-13", {8, 151, 60, 10}).use(RFT.SysID)}),
                  ui::tab("?TAB:2", "RFT:KType", {ui::entry("?RFT:TYPE", "@s5", {8, 151, 40, 10}).use(RFT.Type)}),
                  ui::tab("?TAB:3", "RFT:KFileType",
                          {ui::entry("?RFT:FILETYPE", "@s100", {8, 151, 120, 10}).use(RFT.FileType)}),
              })
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {151, 170, 45, 14}).role(Role::Close),
      });
}

// Only the first tab has an entry, with the Locator role; it belongs to the incremental locator of
// the SysID order in SelectKErfs. The second order steps and needs no entry.
ui::WindowDesc selectSectionWindow() {
  return ui::window("Select a KErfs Record", {0, 0, 208, 188})
      .mdi()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 192, 124},
                   {
                       ui::column(RFS.SysID, "60R(2)|M~Sys ID~C(0)@n-13@"),
                       ui::column(RFS.RFT_SysID, "60R(2)|M~RFT Sys ID~C(0)@n-13@"),
                       ui::column(RFS.SectionName, "80L(2)|M~Section Name~L(2)@s60@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT", "&Select", {155, 148, 45, 14}).role(Role::Select),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 200, 162},
              {
                  ui::tab("?TAB:1", "RFS:K__",
                          {ui::entry("?RFS:SYSID", "@n-13", {8, 151, 60, 10}).use(RFS.SysID).role(Role::Locator)}),
                  ui::tab("?TAB:2", "RFS:K_RFT"),
              })
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {159, 170, 45, 14}).role(Role::Close),
      });
}

}  // namespace

// All three orders use a step locator and carry no limits, so changing tabs changes the sorting
// and not the set of records.
void SelectKErft() {
  shell::RunBrowse({
      .procedure = "SelectKErft",
      .tables = {&KErft},
      .window = fileTypeWindow,
      .list = {.table = &KErft,
               .orders = {{&RFT_K__, Locator::Step}, {&RFT_KType, Locator::Step}, {&RFT_KFileType, Locator::Step}},
               .popup = shell::PopupKind::SelectOnly},
  });
}

// The second order sorts by the file type key but is not limited to one file type, unlike the list
// in NewRFS that uses the same key.
void SelectKErfs() {
  shell::RunBrowse({
      .procedure = "SelectKErfs",
      .tables = {&KErfs},
      .window = selectSectionWindow,
      .list = {.table = &KErfs,
               .orders = {{&RFS_K__, Locator::Incremental}, {&RFS_K_RFT, Locator::Step}},
               .popup = shell::PopupKind::SelectOnly},
  });
}
