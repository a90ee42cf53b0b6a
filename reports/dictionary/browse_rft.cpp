#include "reports/dictionary/browse_rft.h"

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/update_rft.h"
#include "shell/templates/browse_procedure.h"

using namespace rt::ui;
using dictionary::field;

namespace {

WindowDesc browseWindow(const rt::QueueView& rows) {
  return window("Browse the KErft File", {0, 0, 300, 188}).mdi().centred().resizable().font("MS Sans Serif", 8).controls({
      list("?LIST", {8, 20, 284, 124},
           "45R(1)|M~Sys ID~C(0)@n-_11@40L(1)|M~Type~@s5@80L(1)|M~File Type~@s100@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT:2", "&Select", {107, 148, 45, 14}),
      button("?INSERT:3", "&Insert", {157, 148, 45, 14}),
      button("?CHANGE:3", "&Change", {202, 148, 45, 14}),
      button("?DELETE:3", "&Delete", {247, 148, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 292, 162},
            {
                tab("?TAB:2", "RFT:K__", {entry("?RFT:SYSID", "@n-13", {8, 151, 60, 10}).use(field(RFT, "SysID"))}),
                tab("?TAB:3", "RFT:KFileType",
                    {entry("?RFT:FILETYPE", "@s100", {9, 150, 60, 10}).use(field(RFT, "FileType"))}),
                tab("?TAB:4", "RFT:KType", {entry("?RFT:TYPE", "@s5", {9, 150, 60, 10}).use(field(RFT, "Type"))}),
            }),
      button("?CLOSE", "Cl&ose", {251, 170, 45, 14}),
  });
}

}  // namespace

void BrowseRFT() {
  shell::BrowseDesc desc;
  desc.procedure = "BrowseRFT";
  desc.tables = {&KErft};
  desc.bind = dictionary::bindKErft;
  desc.window = browseWindow;
  desc.list.table = &KErft;
  desc.list.fields = {"RFT:SysID", "RFT:Type", "RFT:FileType"};
  desc.list.orders = {
      {.key = &RFT_K__, .orderField = "RFT:SysID", .locator = shell::Locator::Incremental, .locatorEntry = "?RFT:SYSID"},
      {.key = &RFT_KFileType, .orderField = "RFT:FileType", .locator = shell::Locator::Incremental,
       .locatorEntry = "?RFT:FILETYPE"},
      {.key = &RFT_KType, .orderField = "RFT:Type", .locator = shell::Locator::Incremental, .locatorEntry = "?RFT:TYPE"},
  };
  desc.list.list = "?LIST";
  desc.list.select = "?SELECT:2";
  desc.list.insert = "?INSERT:3";
  desc.list.change = "?CHANGE:3";
  desc.list.remove = "?DELETE:3";
  desc.list.updateForm = UpdateRFT;
  desc.sheet = "?CURRENTTAB";
  desc.close = "?CLOSE";
  shell::RunBrowse(std::move(desc));
}
