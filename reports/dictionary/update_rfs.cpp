#include "reports/dictionary/update_rfs.h"

#include <string>

#include "reports/dictionary/dictionary_bindings.h"
#include "reports/dictionary/dictionary_writers.h"
#include "reports/dictionary/file_type_choices.h"
#include "shell/templates/update_form.h"

using namespace rt::ui;
using dictionary::field;

void UpdateRFS() {
  rt::String<100> fileTypeName;
  shell::NameChoices fileTypes;
  shell::FormDesc desc;
  desc.procedure = "UpdateRFS";
  desc.table = &KErfs;
  desc.primary = &RFS_K__;
  desc.insertText = "Adding a KErfs Record";
  desc.changeText = "Changing a KErfs Record";
  desc.put = PutRecordRFS;
  desc.erase = DeleteRecordRFS;
  desc.snap = SnapRecordRFS;
  desc.tables = {&KErfs, &KErft};
  desc.bind = [] {
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  desc.window = [&] {
    return window("Update the KErfs File", {0, 0, 220, 92}).mdi().centred().font("MS Sans Serif", 8).controls({
        sheet("?CURRENTTAB", {4, 4, 212, 66},
              {tab("?TAB:1", "General",
                   {
                       prompt("?RFS:SYSID:PROMPT", "Sys ID:", {8, 20, 60, 10}),
                       entry("?RFS:SYSID", "@n-13", {72, 20, 60, 10})
                           .use(field(RFS, "SysID"))
                           .tip("Unique record identifier"),
                       prompt("?L:REPORTFILETYPE:PROMPT", "Report File Type:", {8, 34, 60, 10}),
                       combo("?L:REPORTFILETYPE", "@s100", {72, 34, 140, 10}, 10, "400L(1)~File Types~@s100@")
                           .from(fileTypes.rows())
                           .use(fileTypeName),
                       prompt("?RFS:SECTIONNAME:PROMPT", "Section Name:", {8, 48, 60, 10}),
                       entry("?RFS:SECTIONNAME", "@s60", {72, 48, 140, 10})
                           .use(field(RFS, "SectionName"))
                           .tip("Description of report section"),
                   })}),
        button("?OK", "&OK", {122, 74, 45, 14}).default_button(),
        button("?CANCEL", "Cancel", {171, 74, 45, 14}),
    });
  };
  desc.firstField = "?RFS:SYSID:PROMPT";
  desc.ok = "?OK";
  desc.cancel = "?CANCEL";
  desc.onOpenWindow = [&](shell::UpdateForm& form) {
    std::string name = fileTypeName.str();
    if (!dictionary::fillFileTypes(fileTypes, RFS.RFT_SysID, name)) return;
    fileTypeName = name;
    int box = form.window().number("?L:REPORTFILETYPE");
    if (int at = fileTypes.place(name); at != 0) form.window().set_prop(box, Prop::Choice, at);
  };
  desc.onEvent = [&](shell::UpdateForm& form, int event, int control) {
    int box = form.window().number("?L:REPORTFILETYPE");
    if (control != box) return false;
    if (event != Event::Accepted || fileTypeName.clipped().empty()) return true;
    if (const shell::NameChoice* chosen = fileTypes.find(fileTypeName)) {
      RFS.RFT_SysID = chosen->sysid;
    } else {
      form.window().select(box);
    }
    return true;
  };
  shell::RunUpdateForm(std::move(desc));
}
