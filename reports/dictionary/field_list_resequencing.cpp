/*
 * Runs two lists over KErfl from one shared browse description. BrowseRFLReseq narrows the
 * sequence order to one section and takes its limits from the thread's RFS buffer, so that buffer
 * must hold the wanted section before the call. Its Resequence button calls ReseqRFL, which runs
 * as a second browse on the same thread buffers while the first is still open, with the same key
 * but no limits. No sequence number is computed here: both lists pass inserts, changes and deletes
 * to UpdateRFL, where Sequence is an entry the user edits.
 */
#include "reports/dictionary/field_list_resequencing.h"

#include <cstdint>

#include "reports/dictionary/section_fields_range.h"
#include "reports/dictionary/update_rfl.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The update buttons of both windows, which call UpdateRFL.
shell::BrowseDesc resequencing(std::string procedure, std::function<ui::WindowDesc()> window, shell::BrowseOrder order,
                               shell::PopupKind popup) {
  // The callers differ in name, window, order and popup; the tables, the single order and the
  // update form are fixed here, so a change reaches both lists.
  return {.procedure = std::move(procedure),
          .tables = {&KErfl, &KErfs, &KErft},
          .window = std::move(window),
          .list = {.table = &KErfl,
                   .orders = {std::move(order)},
                   .thumb = shell::ThumbKind::Ends,
                   .popup = popup,
                   .updateForm = UpdateRFL},
          .resizer = false};
}

// RFS_SysID and Sequence travel with the row without a visible column; with RFT_SysID they are the
// values sectionFieldsOrder limits and steps by.
ui::WindowDesc resequenceSectionWindow() {
  return ui::window("Browse the KErfl File", {0, 0, 358, 188})
      .mdi()
      .font("Arial", 8)
      .controls({
          ui::list("?LIST", {8, 20, 342, 124},
                   {
                       ui::column(RFL.SysID, "35R(1)|M~Sys ID~C(0)@n-_13@"),
                       ui::column(RFL.RFT_SysID, "40R(1)|M~RFT Sys ID~C(0)@n-_13@"),
                       ui::column(RFL.FieldNumber, "45R(1)|M~Field Number~C(0)@n-_13@"),
                       ui::column(RFL.FieldName, "80L(2)|M~Display Name~@s30@"),
                       ui::column(RFL.FieldPicture, "80L(2)|M~Field Picture~@s255@"),
                       ui::column(RFL.AllowedUse, "50L(2)|M~Allowed Use~@s20@"),
                       ui::column(RFL.Offset, "40R(2)|M~Offset~C(0)@n-_13@"),
                       ui::column(RFL.Alignment, "40L(2)|M~Alignment~@s1@"),
                       ui::kept(RFL.RFS_SysID),
                       ui::kept(RFL.Sequence),
                   })
              .tip("Browsing Records"),
          ui::button("?SELECT", "&Select", {158, 148, 45, 14}).role(Role::Select),
          ui::button("?INSERT", "&Insert", {207, 148, 45, 14}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {256, 148, 45, 14}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {305, 148, 45, 14}).role(Role::Delete),
          ui::button("?BUTTON8", "Resequence", {9, 148, 55, 14}).action(ReseqRFL),
          ui::button("?CLOSE", "Cl&ose", {260, 170, 45, 14}).role(Role::Close),
      });
}

// Only the name is visible, but the row also carries the record's id and its file type, section
// and sequence.
ui::WindowDesc allFieldsWindow() {
  return ui::window("Browse Records", {0, 0, 243, 215})
      .mdi()
      .font("Arial", 8)
      .controls({
          ui::list("?LIST", {5, 5, 161, 206},
                   {
                       ui::column(RFL.FieldName, "120L(1)~Display Name~@s30@"),
                       ui::kept(RFL.SysID),
                       ui::kept(RFL.RFT_SysID),
                       ui::kept(RFL.RFS_SysID),
                       ui::kept(RFL.Sequence),
                   })
              .tip("Browsing Records"),
          ui::button("?CLOSE", "Close", {186, 186, 40, 12}).role(Role::Close),
          ui::button("?INSERT", "&Insert", {179, 132, 42, 12}).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {179, 147, 42, 12}).role(Role::Change),
          ui::button("?DELETE", "&Delete", {179, 162, 42, 12}).role(Role::Delete),
      });
}

}  // namespace

void BrowseRFLReseq() {
  // Holds 0 until the window has opened. The order in desc refers to this variable, so it must
  // outlive RunBrowse.
  std::int32_t savedFileType = 0;
  shell::BrowseDesc desc = resequencing("BrowseRFLReseq", resequenceSectionWindow,
                                        dictionary::sectionFieldsOrder(savedFileType), shell::PopupKind::None);
  desc.afterOpen = [&] {
    // Both steps are needed, in this order. With section 9 of file type 4 in RFS, RFL.RFT_SysID
    // and then savedFileType become 4, and the list shows the fields of 4 and 9. A later change of
    // RFS.RFT_SysID does not move the saved limit.
    RFL.RFT_SysID = RFS.RFT_SysID;
    savedFileType = RFL.RFT_SysID;
  };
  shell::RunBrowse(std::move(desc));
}

// Passes the key without limits, so fields of different sections stand in one list.
void ReseqRFL() {
  shell::RunBrowse(
      resequencing("ReseqRFL", allFieldsWindow, {&RFL_K_Sequence, shell::Locator::Step}, shell::PopupKind::UpdateOnly));
}
