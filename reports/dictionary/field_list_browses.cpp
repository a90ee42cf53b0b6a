#include "reports/dictionary/field_list_browses.h"

#include <string>

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/selection_lists.h"
#include "reports/dictionary/update_rfl.h"
#include "shell/templates/browse_procedure.h"
#include "suite/varnix32/shared_globals.h"

using namespace rt::ui;
using dictionary::field;
using shell::Locator;

namespace {

constexpr const char* kFileTypeRange = "BRW1::Sort1:Reset:RFT:SysID";
constexpr const char* kSectionRange = "BRW1::Sort2:Reset:RFS:SysID";

shell::BrowseOrder fileTypeOrder() {
  return {.key = &RFL_K_RFT,
          .orderField = "RFL:RFT_SysID",
          .range = {{.parent = "RFT:SysID", .link = "RFL:RFT_SysID", .boundAs = kFileTypeRange}},
          .filter = std::string("RFL:RFT_SysID = ") + kFileTypeRange};
}

shell::BrowseDesc fieldListDesc(std::string procedure) {
  shell::BrowseDesc desc;
  desc.procedure = std::move(procedure);
  desc.list.table = &KErfl;
  desc.list.select = "?SELECT:2";
  desc.list.insert = "?INSERT:3";
  desc.list.change = "?CHANGE:3";
  desc.list.remove = "?DELETE:3";
  desc.list.updateForm = UpdateRFL;
  desc.sheet = "?CURRENTTAB";
  desc.close = "?CLOSE";
  return desc;
}

// Runs a selection list on this thread: its choice, or the record it highlighted last, becomes
// the parent of the limited order.
void pick(void (*selection)()) {
  GlobalRequest = request::SelectRecord;
  selection();
}

WindowDesc browseWindow(const rt::QueueView& rows) {
  return window("Browse the KErfl File", {0, 0, 358, 188}).mdi().centred().resizable().font("MS Sans Serif", 8).controls({
      list("?LIST", {8, 20, 342, 124},
           "45R(1)|M~Sys ID~C(0)@n-_11@45R(1)|M~RFT Sys ID~C(0)@n-_11@45R(1)|M~RFS Sys ID~C(0)@n-_11@"
           "45R(1)|M~Sequence~C(0)@n-_11@90L(1)|M~Field Name~@s30@45R(1)|M~Field Number~C(0)@n-_11@"
           "35L(1)|M~Picture~@s255@80L(2)|M~Allowed Use~@s20@45R(1)|M~Offset~C(0)@n-_11@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT:2", "&Select", {125, 148, 80, 14}),
      button("?INSERT:3", "&Insert", {209, 148, 45, 14}),
      button("?CHANGE:3", "&Change", {257, 148, 45, 14}),
      button("?DELETE:3", "&Delete", {305, 148, 45, 14}),
      button("?COPYBUTTON", "Copy", {8, 170, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 350, 162},
            {
                tab("?TAB:2", "RFL:K__", {entry("?RFL:SYSID", "@n-13", {8, 151, 60, 10}).use(field(RFL, "SysID"))}),
                tab("?TAB:3", "RFL:K_RFT", {button("?SELECTKERFT", "Select KErft", {8, 148, 94, 14})}),
                tab("?TAB:4", "RFL:K_RFS", {button("?SELECTKERFS", "Select KErfs", {8, 148, 94, 14})}),
                tab("?TAB:5", "RFL:K_Sequence"),
                tab("?TAB:6", "RFL:K_RFT_N"),
                tab("?TAB:7", "RFL:K_RFT_RFS_DN"),
            }),
      button("?CLOSE", "Cl&ose", {305, 170, 45, 14}),
  });
}

WindowDesc lookUpWindow(const rt::QueueView& rows) {
  return window("Browse the KErfl File", {0, 0, 358, 188}).mdi().centred().resizable().font("MS Sans Serif", 8).controls({
      list("?BROWSE:1", {8, 20, 342, 124},
           "60R(2)|M~Sys ID~C(0)@n-13@60R(2)|M~RFT Sys ID~C(0)@n-13@60R(2)|M~RFS Sys ID~C(0)@n-13@"
           "60R(2)|M~Sequence~C(0)@n-13@80L(2)|M~Field Name~L(2)@s30@60R(2)|M~Field Number~C(0)@n-13@"
           "80L(2)|M~Allowed Use~L(2)@s20@80L(2)|M~Field Picture~L(2)@s255@60R(2)|M~Offset~C(0)@n-13@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT:2", "&Select", {158, 148, 45, 14}),
      button("?INSERT:3", "&Insert", {207, 148, 45, 14}),
      button("?CHANGE:3", "&Change", {256, 148, 45, 14}),
      button("?DELETE:3", "&Delete", {305, 148, 45, 14}),
      sheet("?CURRENTTAB", {4, 4, 350, 162}, {tab("?TAB:2", "RFL:K_RFT")}),
      button("?CLOSE", "Cl&ose", {305, 170, 45, 14}),
  });
}

}  // namespace

void BrowseRFL() {
  shell::BrowseDesc desc = fieldListDesc("BrowseRFL");
  desc.tables = {&KErfl, &KErfs, &KErft};
  desc.bind = [] {
    dictionary::bindKErfl();
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  desc.window = browseWindow;
  desc.list.list = "?LIST";
  desc.list.fields = {"RFL:SysID",     "RFL:RFT_SysID",    "RFL:RFS_SysID",  "RFL:Sequence", "RFL:FieldName",
                      "RFL:FieldNumber", "RFL:FieldPicture", "RFL:AllowedUse", "RFL:Offset"};
  desc.list.orders = {
      {.key = &RFL_K__, .orderField = "RFL:SysID", .locator = Locator::Incremental, .locatorEntry = "?RFL:SYSID"},
      fileTypeOrder(),
      {.key = &RFL_K_RFS,
       .orderField = "RFL:RFS_SysID",
       .range = {{.parent = "RFS:SysID", .link = "RFL:RFS_SysID", .boundAs = kSectionRange}},
       .filter = std::string("RFL:RFS_SysID = ") + kSectionRange},
      {.key = &RFL_K_Sequence,
       .orderField = "RFL:RFT_SysID",
       .locator = Locator::Step,
       .stepClears = {"RFL:RFS_SysID", "RFL:Sequence"}},
      {.key = &RFL_K_RFT_N,
       .orderField = "RFL:RFT_SysID",
       .locator = Locator::Step,
       .stepClears = {"RFL:FieldName", "RFL:FieldNumber"}},
      {.key = &RFL_K_RFT_RFS_DN,
       .orderField = "RFL:RFT_SysID",
       .locator = Locator::Step,
       .stepClears = {"RFL:RFS_SysID", "RFL:FieldName", "RFL:FieldNumber"}},
  };
  desc.buttons = {
      {"?COPYBUTTON", [] { UpdateRFL(); }},
      {"?SELECTKERFT", [] { pick(SelectKErft); }},
      {"?SELECTKERFS", [] { pick(SelectKErfs); }},
  };
  shell::RunBrowse(std::move(desc));
}

void BrowseRFL_K_RFT() {
  shell::BrowseDesc desc = fieldListDesc("BrowseRFL:K_RFT");
  desc.tables = {&KErfl, &KErft};
  desc.bind = [] {
    dictionary::bindKErfl();
    dictionary::bindKErft();
  };
  desc.window = lookUpWindow;
  desc.list.list = "?BROWSE:1";
  desc.list.fields = {"RFL:SysID",     "RFL:RFT_SysID",  "RFL:RFS_SysID",    "RFL:Sequence", "RFL:FieldName",
                      "RFL:FieldNumber", "RFL:AllowedUse", "RFL:FieldPicture", "RFL:Offset"};
  desc.list.orders = {fileTypeOrder()};
  desc.focusListOnTab = false;
  shell::RunBrowse(std::move(desc));
}
