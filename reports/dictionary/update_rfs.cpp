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
  shell::FormSpec spec;
  spec.procedure = "UpdateRFS";
  spec.table = &KErfs;
  spec.primary = &RFS_K__;
  spec.insertText = "Adding a KErfs Record";
  spec.changeText = "Changing a KErfs Record";
  spec.put = PutRecordRFS;
  spec.erase = DeleteRecordRFS;
  spec.snap = SnapRecordRFS;
  spec.tables = {&KErfs, &KErft};
  spec.bind = [] {
    dictionary::bindKErfs();
    dictionary::bindKErft();
  };
  spec.window = [&] {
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
  spec.firstField = "?RFS:SYSID:PROMPT";
  spec.ok = "?OK";
  spec.cancel = "?CANCEL";
  spec.onOpenWindow = [&](shell::UpdateForm& form) {
    std::string name = fileTypeName.str();
    if (!dictionary::fillFileTypes(fileTypes, RFS.RFT_SysID, name)) return;
    fileTypeName = name;
    int box = form.window().number("?L:REPORTFILETYPE");
    if (int at = fileTypes.place(name); at != 0) form.window().set_prop(box, Prop::Choice, at);
  };
  spec.onEvent = [&](shell::UpdateForm& form, int event, int control) {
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
  shell::RunUpdateForm(std::move(spec));
}
