#include "reports/dictionary/selection_lists.h"

#include "reports/dictionary/dictionary_bindings.h"
#include "shell/templates/browse_procedure.h"

using namespace rt::ui;
using dictionary::field;
using shell::Locator;

namespace {

shell::BrowseDesc selectionDesc(std::string procedure, rt::Table& table) {
  shell::BrowseDesc desc;
  desc.procedure = std::move(procedure);
  desc.tables = {&table};
  desc.list.table = &table;
  desc.list.popup = shell::PopupKind::SelectOnly;
  desc.list.list = "?LIST";
  desc.list.select = "?SELECT";
  desc.sheet = "?CURRENTTAB";
  desc.close = "?CLOSE";
  return desc;
}

WindowDesc fileTypeWindow(const rt::QueueView& rows) {
  return window("Select a KErft Record", {0, 0, 200, 188}).mdi().resizable().font("MS Sans Serif", 8).controls({
      list("?LIST", {8, 20, 184, 124}, "50R(1)|M~Sys ID~@n-_11@35L(1)|M~Type~@s5@80L(1)|M~File Type~@s100@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT", "&Select", {147, 148, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 192, 162},
            {
                tab("?TAB:1", "RFT:K__", {entry("?RFT:SYSID", "@n-13", {8, 151, 60, 10}).use(field(RFT, "SysID"))}),
                tab("?TAB:2", "RFT:KType", {entry("?RFT:TYPE", "@s5", {8, 151, 40, 10}).use(field(RFT, "Type"))}),
                tab("?TAB:3", "RFT:KFileType",
                    {entry("?RFT:FILETYPE", "@s100", {8, 151, 120, 10}).use(field(RFT, "FileType"))}),
            }),
      button("?CLOSE", "Cl&ose", {151, 170, 45, 14}),
  });
}

WindowDesc sectionWindow(const rt::QueueView& rows) {
  return window("Select a KErfs Record", {0, 0, 208, 188}).mdi().resizable().font("MS Sans Serif", 8).controls({
      list("?LIST", {8, 20, 192, 124},
           "60R(2)|M~Sys ID~C(0)@n-13@60R(2)|M~RFT Sys ID~C(0)@n-13@80L(2)|M~Section Name~L(2)@s60@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT", "&Select", {155, 148, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 200, 162},
            {
                tab("?TAB:1", "RFS:K__", {entry("?RFS:SYSID", "@n-13", {8, 151, 60, 10}).use(field(RFS, "SysID"))}),
                tab("?TAB:2", "RFS:K_RFT"),
            }),
      button("?CLOSE", "Cl&ose", {159, 170, 45, 14}),
  });
}

}  // namespace

void SelectKErft() {
  shell::BrowseDesc desc = selectionDesc("SelectKErft", KErft);
  desc.bind = dictionary::bindKErft;
  desc.window = fileTypeWindow;
  desc.list.fields = {"RFT:SysID", "RFT:Type", "RFT:FileType"};
  desc.list.orders = {
      {.key = &RFT_K__, .orderField = "RFT:SysID", .locator = Locator::Step},
      {.key = &RFT_KType, .orderField = "RFT:Type", .locator = Locator::Step},
      {.key = &RFT_KFileType, .orderField = "RFT:FileType", .locator = Locator::Step},
  };
  shell::RunBrowse(std::move(desc));
}

void SelectKErfs() {
  shell::BrowseDesc desc = selectionDesc("SelectKErfs", KErfs);
  desc.bind = dictionary::bindKErfs;
  desc.window = sectionWindow;
  desc.list.fields = {"RFS:SysID", "RFS:RFT_SysID", "RFS:SectionName"};
  desc.list.orders = {
      {.key = &RFS_K__, .orderField = "RFS:SysID", .locator = Locator::Incremental, .locatorEntry = "?RFS:SYSID"},
      {.key = &RFS_K_RFT, .orderField = "RFS:RFT_SysID", .locator = Locator::Step, .stepClears = {"RFS:SectionName"}},
  };
  shell::RunBrowse(std::move(desc));
}
