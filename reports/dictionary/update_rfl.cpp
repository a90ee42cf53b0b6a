#include "reports/dictionary/update_rfl.h"

#include <cstdint>
#include <mutex>
#include <string>

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/file_type_choices.h"
#include "runtime/base/text.h"
#include "runtime/data/view.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

using namespace rt::ui;
using dictionary::field;

namespace {

// What a new field is primed with: the values of the last field added in the process, on any
// thread, for the life of the program.
struct RememberedField {
  rt::String<20> AllowedUse;
  rt::String<259> FieldPicture;
  rt::String<1> Alignment;
  std::int32_t RFT_SysID = 0;
  std::int32_t RFS_SysID = 0;
  std::int32_t Offset = 0;
  std::int32_t FieldNumber = 0;
};

RememberedField& remembered() {
  static RememberedField values;  // set up once, whichever thread comes first
  return values;
}

std::string number(std::int32_t n) { return rt::to_text(static_cast<std::int64_t>(n)); }

WindowDesc formWindow(const shell::NameChoices& fileTypes, const shell::NameChoices& sections,
                      rt::String<100>& fileTypeName, rt::String<60>& sectionName) {
  auto at = [](int row) { return Rect{8, 8 + row * 14, 70, 10}; };
  auto value = [](int row, int width) { return Rect{82, 8 + row * 14, width, 10}; };
  return window("Update RFL", {0, 0, 247, 185}).mdi().centred().font("Arial", 8).controls({
      panel("?PANEL1", {4, 4, 239, 156}),
      prompt("?RFL:SYSID:PROMPT", "Sys ID:", at(0)),
      entry("?RFL:SYSID", "@n-_13", value(0, 60)).use(field(RFL, "SysID")).tip("Unique record identifier"),
      button("?BUTTON4", "Button 4", {190, 8, 45, 12}),
      prompt("?L:REPORTFILETYPE:PROMPT", "Report File Type:", at(1)),
      combo("?L:REPORTFILETYPE", "@s100", value(1, 150), 10, "400L(1)~File Types~@s100@")
          .from(fileTypes.rows())
          .use(fileTypeName),
      prompt("?L:SECTIONNAME:PROMPT", "Section Name:", at(2)),
      combo("?L:SECTIONNAME", "@s60", value(2, 150), 10, "240L(1)~Section Names~@s60@")
          .from(sections.rows())
          .use(sectionName),
      prompt("?RFL:FIELDNUMBER:PROMPT", "Field Number:", at(3)),
      entry("?RFL:FIELDNUMBER", "@n-13", value(3, 60))
          .use(field(RFL, "FieldNumber"))
          .tip("Used to retrieve the field's contents"),
      prompt("?RFL:FIELDNAME:PROMPT", "Display Name:", at(4)),
      entry("?RFL:FIELDNAME", "@s30", value(4, 120)).use(field(RFL, "FieldName")).tip("Field name to display for user"),
      prompt("?RFL:FIELDPICTURE:PROMPT", "Field Picture:", at(5)),
      entry("?RFL:FIELDPICTURE", "@s255", value(5, 150))
          .use(field(RFL, "FieldPicture"))
          .tip("Default picture used to format the field"),
      prompt("?RFL:ALIGNMENT:PROMPT", "Alignment:", at(6)),
      drop_list("?RFL:ALIGNMENT", value(6, 30), 4)
          .from("L|C|R|D")
          .use(field(RFL, "Alignment"))
          .tip("Default alignment for the field"),
      prompt("?RFL:OFFSET:PROMPT", "Offset:", at(7)),
      entry("?RFL:OFFSET", "@n-_13", value(7, 60)).use(field(RFL, "Offset")).tip("Default offset for the field"),
      prompt("?RFL:SEQUENCE:PROMPT", "Sequence:", at(8)),
      entry("?RFL:SEQUENCE", "@n-_13", value(8, 60))
          .use(field(RFL, "Sequence"))
          .tip("Order to display the field in a list"),
      prompt("?RFL:ALLOWEDUSE:PROMPT", "Allowed Use:", at(9)),
      entry("?RFL:ALLOWEDUSE", "@s20", value(9, 80))
          .use(field(RFL, "AllowedUse"))
          .tip("Part of report field can be on (unused)"),
      button("?OK", "&OK", {149, 166, 45, 14}).default_button(),
      button("?CANCEL", "Cancel", {198, 166, 45, 14}),
  });
}

// The sections of the field's file type, read through a table and record of their own, so that
// the thread's KErfs buffer and table stay as the caller left them.
bool fillSections(shell::NameChoices& sections, std::string& text) {
  KErfsRecord record;
  rt::Table table(KErfsDecl, record);
  table.open();
  rt::View view(table, RFS_K_RFT, "RFS:RFT_SysID = RFL:RFT_SysID");
  return sections.fill(table, view, "SectionName", "SysID", "RFT_SysID", RFL.RFS_SysID, text);
}

}  // namespace

void UpdateRFL() {
  const std::int32_t entryFileType = RFL.RFT_SysID;
  rt::String<100> fileTypeName;
  rt::String<60> sectionName;
  shell::NameChoices fileTypes;
  shell::NameChoices sections;
  RememberedField& last = remembered();

  shell::FormDesc desc;
  desc.procedure = "UpdateRFL";
  desc.table = &KErfl;
  desc.primary = &RFL_K__;
  desc.insertText = "Adding a KErfl Record";
  desc.changeText = "Changing a KErfl Record";
  desc.actionInTitle = false;
  desc.put = PutRecordRFL;
  desc.erase = DeleteRecordRFL;
  desc.snap = SnapRecordRFL;
  desc.tables = {&KErfl, &KErfs, &KErft};
  desc.bind = [] {
    dictionary::bindKErfl();
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  desc.window = [&] { return formWindow(fileTypes, sections, fileTypeName, sectionName); };
  desc.firstField = "?RFL:SYSID:PROMPT";
  desc.ok = "?OK";
  desc.cancel = "?CANCEL";
  desc.primeBeforeNumbering = [&](shell::UpdateForm&) {
    RFL.AllowedUse = last.AllowedUse;
    RFL.RFT_SysID = last.RFT_SysID;
    RFL.RFS_SysID = last.RFS_SysID;
    RFL.Alignment = last.Alignment;
    RFL.Offset = last.Offset;
    RFL.FieldNumber = last.FieldNumber + 1;
  };
  desc.primeAfterNumbering = [&](shell::UpdateForm&) {
    RFL.RFT_SysID = RFT.SysID;
    RFL.RFS_SysID = RFS.SysID;
    RFL.FieldPicture = last.FieldPicture;
    RFL.FieldNumber = last.FieldNumber + 1;
    RFL.AllowedUse = last.AllowedUse;
    RFL.Alignment = last.Alignment;
    RFL.Offset = last.Offset;
  };
  desc.onOpenWindow = [&](shell::UpdateForm& form) {
    Window& w = form.window();
    std::string typeName = fileTypeName.str();
    if (!dictionary::fillFileTypes(fileTypes, RFL.RFT_SysID, typeName)) return;
    fileTypeName = typeName;
    if (int at = fileTypes.place(typeName); at != 0) w.set_prop(w.number("?L:REPORTFILETYPE"), Prop::Choice, at);
    std::string section = sectionName.str();
    if (!fillSections(sections, section)) return;
    sectionName = section;
    if (int at = sections.place(section); at != 0) w.set_prop(w.number("?L:SECTIONNAME"), Prop::Choice, at);
  };
  desc.focusAtOpen = [](shell::UpdateForm& form) {
    bool inserting = form.callerRequest() == request::InsertRecord;
    form.window().select(form.window().number(inserting ? "?RFL:FIELDNUMBER" : "?RFL:FIELDPICTURE"));
  };
  desc.onEvent = [&](shell::UpdateForm& form, int event, int control) {
    Window& w = form.window();
    if (event == Event::Accepted && control == w.number("?BUTTON4")) {
      message("RFT Sysid=" + number(RFT.SysID) + "||L:RFT Sysid=" + number(entryFileType) +
              "||RFS Sysid=" + number(RFS.SysID) + "|RFS RFT Sysid=" + number(RFS.RFT_SysID) +
              "||RFL RFT Sysid=" + number(RFL.RFT_SysID) + "|RFL RFS Sysid=" + number(RFL.RFS_SysID));
      return true;
    }
    bool typeBox = control == w.number("?L:REPORTFILETYPE");
    if (!typeBox && control != w.number("?L:SECTIONNAME")) return false;
    std::string_view name = typeBox ? fileTypeName.clipped() : sectionName.clipped();
    if (event != Event::Accepted || name.empty()) return true;
    const shell::NameChoice* chosen = (typeBox ? fileTypes : sections).find(name);
    if (chosen == nullptr) {
      w.select(control);
    } else if (typeBox) {
      RFL.RFT_SysID = chosen->sysid;
    } else {
      RFL.RFS_SysID = chosen->sysid;
    }
    return true;
  };
  // Whatever the request: the field's file type becomes the thread's current one.
  desc.onComplete = [](shell::UpdateForm&) { RFT.SysID = RFL.RFT_SysID; };
  desc.onClose = [&](shell::UpdateForm& form) {
    if (form.callerRequest() != request::InsertRecord || form.response() != request::RequestCompleted) return;
    last.FieldPicture = RFL.FieldPicture;
    last.FieldNumber = RFL.FieldNumber;
    last.AllowedUse = RFL.AllowedUse;
    last.RFT_SysID = RFL.RFT_SysID;
    last.RFS_SysID = RFL.RFS_SysID;
    last.Alignment = RFL.Alignment;
    last.Offset = RFL.Offset;
  };
  shell::RunUpdateForm(std::move(desc));
}
