/*
 * Defines two browses over the field list: one with six orders and one fixed to the fields of a
 * single file type. Both use the same limited order from fileTypeOrder and the same form,
 * UpdateRFL. A limited order takes its parent from the shared buffers RFT or RFS, and the
 * selection buttons change that parent by running another list on the same thread. Tabs and orders
 * are matched by their sequence, so the two must be changed together.
 */
#include "reports/dictionary/field_list_browses.h"

#include "reports/dictionary/selection_lists.h"
#include "reports/dictionary/update_rfl.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
using shell::Locator;
using ui::Role;

namespace {

// Shared by both browses, so a change here affects each of them. With 4 in RFT.SysID, only fields
// whose RFL.RFT_SysID is 4 are listed.
shell::BrowseOrder fileTypeOrder() {
  return {&RFL_K_RFT,
          Locator::None,
          {{.link = RFL.RFT_SysID, .parent = RFT.SysID, .boundAs = "BRW1::Sort1:Reset:RFT:SysID"}}};
}

// Runs a selection list on this thread: its choice, or the record it highlighted last, becomes
// the parent of the limited order.
void pick(void (*selection)()) {
  // The selection takes no arguments and finds its request here, so this has to be set before
  // every call; a value left by an earlier procedure would make it run for another purpose.
  GlobalRequest = request::SelectRecord;
  selection();
}

// The six tabs follow the six orders given in BrowseRFL. The first has a locator entry, the second
// and third have a button to pick the parent record, and the last three are bare because their
// orders step without an entry.
ui::WindowDesc rflBrowseWindow() {
  // The columns are bound to the fields of RFL, so a column can be moved without touching the
  // orders, which refer to keys and not to columns.
  return ui::window("Browse the KErfl File", {0, 0, 358, 188})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 342, 124},
                   {
                       ui::column(RFL.SysID, "45R(1)|M~Sys ID~C(0)@n-_11@"),
                       ui::column(RFL.RFT_SysID, "45R(1)|M~RFT Sys ID~C(0)@n-_11@"),
                       ui::column(RFL.RFS_SysID, "45R(1)|M~RFS Sys ID~C(0)@n-_11@"),
                       ui::column(RFL.Sequence, "45R(1)|M~Sequence~C(0)@n-_11@"),
                       ui::column(RFL.FieldName, "90L(1)|M~Field Name~@s30@"),
                       ui::column(RFL.FieldNumber, "45R(1)|M~Field Number~C(0)@n-_11@"),
                       ui::column(RFL.FieldPicture, "35L(1)|M~Picture~@s255@"),
                       ui::column(RFL.AllowedUse, "80L(2)|M~Allowed Use~@s20@"),
                       ui::column(RFL.Offset, "45R(1)|M~Offset~C(0)@n-_11@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT:2", "&Select", {125, 148, 80, 14}).role(Role::Select),
          ui::button("?INSERT:3", "&Insert", {209, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE:3", "&Change", {257, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE:3", "&Delete", {305, 148, 45, 14}).role(Role::Delete),
          ui::button("?COPYBUTTON", "Copy", {8, 170, 45, 14}).action(UpdateRFL),
          ui::sheet(
              "?CURRENTTAB", {4, 4, 350, 162},
              {
                  ui::tab("?TAB:2", "RFL:K__",
                          {ui::entry("?RFL:SYSID", "@n-13", {8, 151, 60, 10}).use(RFL.SysID).role(Role::Locator)}),
                  ui::tab(
                      "?TAB:3", "RFL:K_RFT",
                      {ui::button("?SELECTKERFT", "Select KErft", {8, 148, 94, 14}).action([] { pick(SelectKErft); })}),
                  ui::tab(
                      "?TAB:4", "RFL:K_RFS",
                      {ui::button("?SELECTKERFS", "Select KErfs", {8, 148, 94, 14}).action([] { pick(SelectKErfs); })}),
                  ui::tab("?TAB:5", "RFL:K_Sequence"),
                  ui::tab("?TAB:6", "RFL:K_RFT_N"),
                  ui::tab("?TAB:7", "RFL:K_RFT_RFS_DN"),
              })
              .role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {305, 170, 45, 14}).role(Role::Close),
      });
}

// Has a single tab for its single order and no button to pick a file type. The parent is therefore
// whatever RFT holds, and the caller has to put the wanted type there before opening the browse.
ui::WindowDesc lookUpWindow() {
  // The list and its column formats differ from those of rflBrowseWindow, so a field added to one
  // window does not appear in the other by itself.
  return ui::window("Browse the KErfl File", {0, 0, 358, 188})
      .mdi()
      .centred()
      .resizable()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?BROWSE:1", {8, 20, 342, 124},
                   {
                       ui::column(RFL.SysID, "60R(2)|M~Sys ID~C(0)@n-13@"),
                       ui::column(RFL.RFT_SysID, "60R(2)|M~RFT Sys ID~C(0)@n-13@"),
                       ui::column(RFL.RFS_SysID, "60R(2)|M~RFS Sys ID~C(0)@n-13@"),
                       ui::column(RFL.Sequence, "60R(2)|M~Sequence~C(0)@n-13@"),
                       ui::column(RFL.FieldName, "80L(2)|M~Field Name~L(2)@s30@"),
                       ui::column(RFL.FieldNumber, "60R(2)|M~Field Number~C(0)@n-13@"),
                       ui::column(RFL.AllowedUse, "80L(2)|M~Allowed Use~L(2)@s20@"),
                       ui::column(RFL.FieldPicture, "80L(2)|M~Field Picture~L(2)@s255@"),
                       ui::column(RFL.Offset, "60R(2)|M~Offset~C(0)@n-13@"),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT:2", "&Select", {158, 148, 45, 14}).role(Role::Select),
          ui::button("?INSERT:3", "&Insert", {207, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE:3", "&Change", {256, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE:3", "&Delete", {305, 148, 45, 14}).role(Role::Delete),
          ui::sheet("?CURRENTTAB", {4, 4, 350, 162}, {ui::tab("?TAB:2", "RFL:K_RFT")}).role(Role::Orders),
          ui::button("?CLOSE", "Cl&ose", {305, 170, 45, 14}).role(Role::Close),
      });
}

}  // namespace

// KErfs and KErft are opened along with the list's own table because the second and third orders
// read their parents from RFT and RFS.
void BrowseRFL() {
  // Only the second and third orders are limited, by file type and by section; the others run over
  // all fields. If RFS.SysID is 7, the third order lists the fields whose RFL.RFS_SysID is 7,
  // whatever file type they carry.
  shell::RunBrowse({
      .procedure = "BrowseRFL",
      .tables = {&KErfl, &KErfs, &KErft},
      .window = rflBrowseWindow,
      .list = {.table = &KErfl,
               .orders = {{&RFL_K__, Locator::Incremental},
                          fileTypeOrder(),
                          {&RFL_K_RFS,
                           Locator::None,
                           {{.link = RFL.RFS_SysID, .parent = RFS.SysID, .boundAs = "BRW1::Sort2:Reset:RFS:SysID"}}},
                          {&RFL_K_Sequence, Locator::Step},
                          {&RFL_K_RFT_N, Locator::Step},
                          {&RFL_K_RFT_RFS_DN, Locator::Step}},
               .updateForm = UpdateRFL},
  });
}

// KErfs is not opened here, since the one order depends only on RFT; an order by section would
// need it added to the tables.
void BrowseRFL_K_RFT() {
  // The procedure name differs from the one BrowseRFL passes, so the template can tell the two
  // windows apart although their titles are the same.
  shell::RunBrowse({
      .procedure = "BrowseRFL:K_RFT",
      .tables = {&KErfl, &KErft},
      .window = lookUpWindow,
      .list = {.table = &KErfl, .orders = {fileTypeOrder()}, .updateForm = UpdateRFL},
      .focusListOnTab = false,
  });
}
