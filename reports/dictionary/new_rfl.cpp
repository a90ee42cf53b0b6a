/*
 * Lists the fields of one section and sends their maintenance to RFLfe. The section comes in
 * through the RFS buffer, which the caller must have filled; once the window is open its file type
 * is copied into a local that limits the list, together with RFS.SysID. The same RFS and RFL
 * buffers feed the id line at the bottom of the window.
 */
#include "reports/dictionary/new_rfl.h"

#include <cstdint>

#include "reports/dictionary/rflfe.h"
#include "reports/dictionary/section_fields_range.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/events.h"
#include "shell/templates/browse_procedure.h"

namespace ui = rt::ui;
namespace Key = ui::Key;
using ui::Role;

namespace {

// The five strings under the buttons are bound to the RFT, RFS and RFL buffers and cannot be
// edited; they put the ids of the parent records beside the ids in the field record.
ui::WindowDesc newRflWindow() {
  return ui::window("Browse Records", {0, 0, 286, 140})
      .mdi()
      .controls({
          ui::list("?LIST", {5, 5, 276, 100},
                   {
                       ui::column(RFL.RFS_SysID, "52L~RFS Sys ID~@n-13@"),
                       ui::column(RFL.Sequence, "25L~Sequence~@n3@"),
                       ui::column(RFL.FieldName, "120L~Display Name~@s30@"),
                       ui::column(RFL.FieldNumber, "45L~Field Number~@n3@"),
                       ui::column(RFL.FieldPicture, "1020L~Field Picture~@s255@"),
                       ui::kept(RFL.SysID),
                       ui::kept(RFL.RFT_SysID),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {5, 108, 40, 12}).key(Key::Insert).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {49, 108, 40, 12}).key(Key::CtrlEnter).role(Role::Change),
          ui::button("?DELETE", "&Delete", {93, 108, 40, 12}).key(Key::Delete).role(Role::Delete),
          ui::button("?SELECT", "&Select", {137, 108, 40, 12}).key(Key::Enter).role(Role::Select),
          ui::button("?CLOSE", "Close", {181, 108, 40, 12}).role(Role::Close),
          ui::string("?RFT:SYSID", "", {5, 124, 50, 10}).use(RFT.SysID).picture("@n-13"),
          ui::string("?RFS:SYSID", "", {60, 124, 50, 10}).use(RFS.SysID).picture("@n-13"),
          ui::string("?RFS:RFT_SYSID", "", {115, 124, 50, 10}).use(RFS.RFT_SysID).picture("@n-13"),
          ui::string("?RFL:RFT_SYSID", "", {170, 124, 50, 10}).use(RFL.RFT_SysID).picture("@n-13"),
          ui::string("?RFL:RFS_SYSID", "", {225, 124, 50, 10}).use(RFL.RFS_SysID).picture("@n-13"),
      });
}

}  // namespace

void NewRFL() {
  // The order refers to this local, which therefore has to live until RunBrowse returns.
  std::int32_t savedFileType = 0;
  shell::RunBrowse({
      .procedure = "NewRFL",
      .tables = {&KErfl, &KErfs, &KErft},
      .window = newRflWindow,
      .list = {.table = &KErfl,
               .orders = {dictionary::sectionFieldsOrder(savedFileType)},
               .thumb = shell::ThumbKind::Ends,
               .updateForm = RFLfe},
      .afterOpen =
          [&] {
            // Must run before the limit means anything, since savedFileType is 0 until then. For
            // section 7 of file type 3 the list is limited to RFT_SysID 3 and RFS_SysID 7.
            RFL.RFT_SysID = RFS.RFT_SysID;
            savedFileType = RFL.RFT_SysID;
          },
  });
}
