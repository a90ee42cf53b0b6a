#include "reports/dictionary/new_rfs.h"

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/new_rfl.h"
#include "runtime/ui/events.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

using namespace rt::ui;

namespace {

WindowDesc listWindow(const rt::QueueView& rows) {
  return window("Browse Records", {0, 0, 247, 140}).mdi().controls({
      list("?LIST", {5, 5, 235, 100}, "52L~Sys ID~@n-13@52L~RFT Sys ID~@n-13@240L~Section Name~@s60@")
          .from(rows)
          .tip("Browsing Records"),
      button("?INSERT", "&Insert", {5, 108, 40, 12}).key(Key::Insert),
      button("?CHANGE", "&Change", {50, 108, 40, 12}).key(Key::CtrlEnter),
      button("?DELETE", "&Delete", {95, 108, 40, 12}).key(Key::Delete),
      button("?SELECT", "&Select", {140, 108, 40, 12}).key(Key::Enter),
      button("?CLOSE", "Close", {185, 108, 40, 12}),
      button("?RFL", "RFL", {5, 124, 40, 12}),
  });
}

}  // namespace

void NewRFS() {
  shell::BrowseDesc desc;
  desc.procedure = "NewRFS";
  desc.tables = {&KErfl, &KErfs, &KErft};
  desc.bind = [] {
    dictionary::bindKErfl();
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  desc.window = listWindow;
  desc.list.table = &KErfs;
  desc.list.fields = {"RFS:SysID", "RFS:RFT_SysID", "RFS:SectionName"};
  desc.list.orders = {{.key = &RFS_K_RFT,
                       .orderField = "RFS:SectionName",
                       .locator = shell::Locator::Step,
                       .range = {{.parent = "RFT:SysID", .link = "RFS:RFT_SysID"}},
                       .filter = "RFS:RFT_SysID = RFT:SysID"}};
  desc.list.thumb = shell::ThumbKind::Ends;
  desc.list.list = "?LIST";
  desc.list.select = "?SELECT";
  desc.list.insert = "?INSERT";
  desc.list.change = "?CHANGE";
  desc.list.remove = "?DELETE";
  desc.close = "?CLOSE";
  desc.buttons = {{"?RFL", [] {
                     GlobalRequest = request::ChangeRecord;
                     NewRFL();
                   }}};
  shell::RunBrowse(std::move(desc));
}
