#include "reports/dictionary/browse_rfs.h"

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/field_list_resequencing.h"
#include "reports/dictionary/selection_lists.h"
#include "reports/dictionary/update_rfs.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

using namespace rt::ui;
using dictionary::field;

namespace {

WindowDesc browseWindow(const rt::QueueView& rows) {
  return window("Browse the KErfs File", {0, 0, 257, 188}).mdi().centred().resizable().font("MS Sans Serif", 8).controls({
      list("?LIST", {8, 20, 241, 124},
           "45R(1)|M~Sys ID~C(0)@n-_11@45R(1)|M~RFT SysID~C(0)@n-_11@80L(1)|M~Section Name~@s60@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT:2", "&Select", {57, 148, 45, 14}),
      button("?INSERT:3", "&Insert", {106, 148, 45, 14}),
      button("?CHANGE:3", "&Change", {155, 148, 45, 14}),
      button("?DELETE:3", "&Delete", {204, 148, 45, 14}),
      button("?RESEQRFLBUTTON", "Reseq RFL", {77, 170, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 249, 162},
            {
                tab("?TAB:2", "RFS:K__", {entry("?RFS:SYSID", "@n-13", {9, 172, 60, 10}).use(field(RFS, "SysID"))}),
                tab("?TAB:3", "RFS:K_RFT", {button("?SELECTKERFT", "KErft", {8, 148, 45, 14})}),
            }),
      button("?CLOSE", "Cl&ose", {209, 170, 45, 14}),
  });
}

}  // namespace

void BrowseRFS() {
  shell::BrowseDesc desc;
  desc.procedure = "BrowseRFS";
  desc.tables = {&KErfs, &KErft};
  desc.bind = [] {
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  desc.window = browseWindow;
  desc.list.table = &KErfs;
  desc.list.fields = {"RFS:SysID", "RFS:RFT_SysID", "RFS:SectionName"};
  desc.list.orders = {
      {.key = &RFS_K__, .orderField = "RFS:SysID", .locator = shell::Locator::Incremental, .locatorEntry = "?RFS:SYSID"},
      {.key = &RFS_K_RFT,
       .orderField = "RFS:SectionName",
       .locator = shell::Locator::Step,
       .range = {{.parent = "RFT:SysID", .link = "RFS:RFT_SysID", .boundAs = "BRW1::Sort1:Reset:RFT:SysID"}},
       .filter = "RFS:RFT_SysID = BRW1::Sort1:Reset:RFT:SysID"},
  };
  desc.list.list = "?LIST";
  desc.list.select = "?SELECT:2";
  desc.list.insert = "?INSERT:3";
  desc.list.change = "?CHANGE:3";
  desc.list.remove = "?DELETE:3";
  desc.list.updateForm = UpdateRFS;
  desc.sheet = "?CURRENTTAB";
  desc.close = "?CLOSE";
  desc.buttons = {
      {"?RESEQRFLBUTTON", BrowseRFLReseq},
      {"?SELECTKERFT",
       [] {
         GlobalRequest = request::SelectRecord;
         SelectKErft();
       }},
  };
  shell::RunBrowse(std::move(desc));
}
