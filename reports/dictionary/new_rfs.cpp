/*
 * Lists the sections of the file type in the RFT buffer and leads on to their fields. Control
 * passes down through the thread's buffers: RFT.SysID limits this list, and the RFS record it
 * stands on then limits the list NewRFL opens.
 */
#include "reports/dictionary/new_rfs.h"

#include "reports/dictionary/new_rfl.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/ui/events.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

namespace ui = rt::ui;
namespace Key = ui::Key;
using ui::Role;

namespace {

ui::WindowDesc newRfsWindow() {
  return ui::window("Browse Records", {0, 0, 247, 140})
      .mdi()
      .controls({
          ui::list("?LIST", {5, 5, 235, 100},
                   {
                       ui::column(RFS.SysID, "52L~Sys ID~@n-13@"),
                       ui::column(RFS.RFT_SysID, "52L~RFT Sys ID~@n-13@"),
                       ui::column(RFS.SectionName, "240L~Section Name~@s60@"),
                   })
              .tip("Browsing Records"),
          ui::button("?INSERT", "&Insert", {5, 108, 40, 12}).key(Key::Insert).role(Role::Insert),
          ui::button("?CHANGE", "&Change", {50, 108, 40, 12}).key(Key::CtrlEnter).role(Role::Change),
          ui::button("?DELETE", "&Delete", {95, 108, 40, 12}).key(Key::Delete).role(Role::Delete),
          ui::button("?SELECT", "&Select", {140, 108, 40, 12}).key(Key::Enter).role(Role::Select),
          ui::button("?CLOSE", "Close", {185, 108, 40, 12}).role(Role::Close),
          ui::button("?RFL", "RFL", {5, 124, 40, 12}).action([] {
            // NewRFL takes no argument, so the request travels in GlobalRequest and has to be set
            // before the call.
            GlobalRequest = request::ChangeRecord;
            NewRFL();
          }),
      });
}

}  // namespace

// The limit is tied to RFT.SysID itself and not to a saved copy as in NewRFL: with 4 in the
// buffer, only sections whose RFS.RFT_SysID is 4 are listed.
void NewRFS() {
  shell::RunBrowse({
      .procedure = "NewRFS",
      .tables = {&KErfl, &KErfs, &KErft},
      .window = newRfsWindow,
      .list = {.table = &KErfs,
               .orders = {{&RFS_K_RFT, shell::Locator::Step, {{.link = RFS.RFT_SysID, .parent = RFT.SysID}}}},
               .thumb = shell::ThumbKind::Ends},
      .resizer = false,
  });
}
