#include "reports/dictionary/new_rfl.h"

#include <cstdint>

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/rflfe.h"
#include "reports/dictionary/section_fields_range.h"
#include "runtime/ui/events.h"
#include "shell/templates/browse_procedure.h"

using namespace rt::ui;
using dictionary::field;

namespace {

WindowDesc listWindow(const rt::QueueView& rows) {
  return window("Browse Records", {0, 0, 286, 140}).mdi().controls({
      list("?LIST", {5, 5, 276, 100},
           "52L~RFS Sys ID~@n-13@25L~Sequence~@n3@120L~Display Name~@s30@45L~Field Number~@n3@"
           "1020L~Field Picture~@s255@")
          .from(rows)
          .tip("Browsing Records"),
      button("?INSERT", "&Insert", {5, 108, 40, 12}).key(Key::Insert),
      button("?CHANGE", "&Change", {49, 108, 40, 12}).key(Key::CtrlEnter),
      button("?DELETE", "&Delete", {93, 108, 40, 12}).key(Key::Delete),
      button("?SELECT", "&Select", {137, 108, 40, 12}).key(Key::Enter),
      button("?CLOSE", "Close", {181, 108, 40, 12}),
      string("?RFT:SYSID", "", {5, 124, 50, 10}).use(field(RFT, "SysID")).picture("@n-13"),
      string("?RFS:SYSID", "", {60, 124, 50, 10}).use(field(RFS, "SysID")).picture("@n-13"),
      string("?RFS:RFT_SYSID", "", {115, 124, 50, 10}).use(field(RFS, "RFT_SysID")).picture("@n-13"),
      string("?RFL:RFT_SYSID", "", {170, 124, 50, 10}).use(field(RFL, "RFT_SysID")).picture("@n-13"),
      string("?RFL:RFS_SYSID", "", {225, 124, 50, 10}).use(field(RFL, "RFS_SysID")).picture("@n-13"),
  });
}

}  // namespace

void NewRFL() {
  std::int32_t savedFileType = 0;
  shell::BrowseDesc desc;
  desc.procedure = "NewRFL";
  desc.tables = {&KErfl, &KErfs, &KErft};
  desc.bind = [&] {
    dictionary::bindKErfl();
    dictionary::bindKErfs();
    dictionary::bindKErft();
    rt::Bindings::current().bind(dictionary::kSavedFileType, savedFileType);
  };
  desc.window = listWindow;
  desc.afterOpen = [&] {
    RFL.RFT_SysID = RFS.RFT_SysID;
    savedFileType = RFL.RFT_SysID;
  };
  desc.list.table = &KErfl;
  desc.list.fields = {"RFL:RFS_SysID", "RFL:Sequence", "RFL:FieldName", "RFL:FieldNumber", "RFL:FieldPicture",
                      "RFL:SysID", "RFL:RFT_SysID"};
  desc.list.orders = {dictionary::sectionFieldsOrder()};
  desc.list.thumb = shell::ThumbKind::Ends;
  desc.list.list = "?LIST";
  desc.list.select = "?SELECT";
  desc.list.insert = "?INSERT";
  desc.list.change = "?CHANGE";
  desc.list.remove = "?DELETE";
  desc.list.updateForm = RFLfe;
  desc.close = "?CLOSE";
  shell::RunBrowse(std::move(desc));
}
