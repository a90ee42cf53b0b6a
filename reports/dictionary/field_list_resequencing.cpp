#include "reports/dictionary/field_list_resequencing.h"

#include <cstdint>

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/section_fields_range.h"
#include "reports/dictionary/update_rfl.h"
#include "shell/templates/browse_procedure.h"

using namespace rt::ui;

namespace {

shell::BrowseDesc resequencingDesc(std::string procedure) {
  shell::BrowseDesc desc;
  desc.procedure = std::move(procedure);
  desc.tables = {&KErfl, &KErfs, &KErft};
  desc.list.table = &KErfl;
  desc.list.thumb = shell::ThumbKind::Ends;
  desc.list.list = "?LIST";
  desc.list.insert = "?INSERT";
  desc.list.change = "?CHANGE";
  desc.list.remove = "?DELETE";
  desc.list.updateForm = UpdateRFL;
  desc.close = "?CLOSE";
  return desc;
}

void bindAll() {
  dictionary::bindKErfl();
  dictionary::bindKErfs();
  dictionary::bindKErft();
}

WindowDesc sectionWindow(const rt::QueueView& rows) {
  return window("Browse the KErfl File", {0, 0, 358, 188}).mdi().font("Arial", 8).controls({
      list("?LIST", {8, 20, 342, 124},
           "35R(1)|M~Sys ID~C(0)@n-_13@40R(1)|M~RFT Sys ID~C(0)@n-_13@45R(1)|M~Field Number~C(0)@n-_13@"
           "80L(2)|M~Display Name~@s30@80L(2)|M~Field Picture~@s255@50L(2)|M~Allowed Use~@s20@"
           "40R(2)|M~Offset~C(0)@n-_13@40L(2)|M~Alignment~@s1@")
          .from(rows)
          .tip("Browsing Records"),
      button("?SELECT", "&Select", {158, 148, 45, 14}),
      button("?INSERT", "&Insert", {207, 148, 45, 14}),
      button("?CHANGE", "&Change", {256, 148, 45, 14}),
      button("?DELETE", "&Delete", {305, 148, 45, 14}),
      button("?BUTTON8", "Resequence", {9, 148, 55, 14}),
      button("?CLOSE", "Cl&ose", {260, 170, 45, 14}),
  });
}

WindowDesc allFieldsWindow(const rt::QueueView& rows) {
  return window("Browse Records", {0, 0, 243, 215}).mdi().font("Arial", 8).controls({
      list("?LIST", {5, 5, 161, 206}, "120L(1)~Display Name~@s30@").from(rows).tip("Browsing Records"),
      button("?CLOSE", "Close", {186, 186, 40, 12}),
      button("?INSERT", "&Insert", {179, 132, 42, 12}),
      button("?CHANGE", "&Change", {179, 147, 42, 12}),
      button("?DELETE", "&Delete", {179, 162, 42, 12}),
  });
}

}  // namespace

void BrowseRFLReseq() {
  std::int32_t savedFileType = 0;
  shell::BrowseDesc desc = resequencingDesc("BrowseRFLReseq");
  desc.bind = [&] {
    bindAll();
    rt::Bindings::current().bind(dictionary::kSavedFileType, savedFileType);
  };
  desc.window = sectionWindow;
  desc.afterOpen = [&] {
    RFL.RFT_SysID = RFS.RFT_SysID;
    savedFileType = RFL.RFT_SysID;
  };
  desc.list.fields = {"RFL:SysID",     "RFL:RFT_SysID", "RFL:FieldNumber", "RFL:FieldName", "RFL:FieldPicture",
                      "RFL:AllowedUse", "RFL:Offset",    "RFL:Alignment",   "RFL:RFS_SysID", "RFL:Sequence"};
  desc.list.orders = {dictionary::sectionFieldsOrder()};
  desc.list.popup = shell::PopupKind::None;
  desc.list.select = "?SELECT";
  desc.buttons = {{"?BUTTON8", ReseqRFL}};
  shell::RunBrowse(std::move(desc));
}

void ReseqRFL() {
  shell::BrowseDesc desc = resequencingDesc("ReseqRFL");
  desc.bind = bindAll;
  desc.window = allFieldsWindow;
  desc.list.fields = {"RFL:FieldName", "RFL:SysID", "RFL:RFT_SysID", "RFL:RFS_SysID", "RFL:Sequence"};
  desc.list.orders = {{.key = &RFL_K_Sequence,
                       .orderField = "RFL:RFT_SysID",
                       .locator = shell::Locator::Step,
                       .stepClears = {"RFL:RFS_SysID", "RFL:Sequence"}}};
  desc.list.popup = shell::PopupKind::UpdateOnly;
  shell::RunBrowse(std::move(desc));
}
