#include "reports/designer/update_rdf.h"

#include <memory>
#include <string>

#include "reports/designer/designer_writers.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/view.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/name_choices.h"
#include "shell/templates/update_form.h"

using namespace rt::ui;

namespace {

std::shared_ptr<rt::BoundValue> field(std::string_view name) { return rt::fieldBinding(RDF, name); }

void bindRecords() {
  rt::Bindings& names = rt::Bindings::current();
  names.bind_group(std::make_shared<rt::RecordBinding>("RDF", RDF));
  names.bind_group(std::make_shared<rt::RecordBinding>("RFL", RFL));
  names.bind("RFL:Sequence", rt::fieldBinding(RFL, "Sequence"));
  names.bind_group(std::make_shared<rt::RecordBinding>("RFT", RFT));
}

WindowDesc formWindow(const shell::NameChoices& fileTypes, rt::String<100>& fileTypeName) {
  int row = 0;
  auto at = [&row] { return Rect{8, 8 + row * 13, 70, 10}; };
  auto value = [&row](int width) { return Rect{82, 8 + (row++) * 13, width, 10}; };
  std::vector<ControlDesc> controls;
  auto add = [&](const std::string& use, const std::string& label, const std::string& picture, std::string_view name,
                 const std::string& tip, int width) {
    controls.push_back(prompt(use + ":PROMPT", label, at()));
    controls.push_back(entry(use, picture, value(width)).use(field(name)).tip(tip));
  };
  add("?RDF:SYSID", "Sys ID:", "@n-13", "SysID", "Unique record identifier", 60);
  controls.push_back(prompt("?L:RFT_FILETYPE:PROMPT", "RFT SysID:", at()));
  controls.push_back(drop_list("?L:RFT_FILETYPE", value(150), 10, "400L(1)~File Types~@s100@")
                         .picture("@s100")
                         .from(fileTypes.rows())
                         .use(fileTypeName));
  add("?RDF:RDFCODE", "RDF Code:", "@s5", "RDFCode", "Report code", 30);
  add("?RDF:REPORTNAME", "Report Name:", "@s60", "ReportName", "Name of this report", 150);
  add("?RDF:REPORTTYPE", "Report Type:", "@s6", "REPORTTYPE", "Type of report", 40);
  controls.push_back(panel("?PANEL1", {8, 8 + row * 13, 230, 14}));
  controls.push_back(string("?SAMPLE", "Default Font", {12, 10 + row * 13, 150, 10}));
  controls.push_back(button("?FONTBUTTON", "...", {216, 9 + (row++) * 13, 18, 12}));
  add("?RDF:PAGEHEIGHT", "Page Height:", "@n_8", "PAGEHEIGHT", "Page height", 50);
  add("?RDF:PAGEWIDTH", "Page Width:", "@n_8", "PAGEWIDTH", "Page width", 50);
  add("?RDF:TOPMARGIN", "Top Margin:", "@n-13", "TOPMARGIN", "Top margin", 50);
  add("?RDF:BOTTOMMARGIN", "Bottom Margin:", "@n-13", "BOTTOMMARGIN", "Bottom margin", 50);
  add("?RDF:LEFTMARGIN", "Left Margin:", "@n-13", "LEFTMARGIN", "Left margin", 50);
  add("?RDF:RIGHTMARGIN", "Right Margin:", "@n-13", "RIGHTMARGIN", "Right margin", 50);
  add("?RDF:PAGEORIENTATION", "Page Orientation:", "@s9", "PAGEORIENTATION", "Page orientation", 50);
  add("?RDF:FILEKEYSTRUCTURE", "File Key Structure:", "@s20", "FILEKEYSTRUCTURE", "Unused", 90);
  add("?RDF:REPORTDATE", "Report Date:", "@d2", "REPORTDATE", "The date the report was created", 50);
  add("?RDF:REPORTTIME", "Report Time:", "@t1", "REPORTTIME", "The time the report was created", 50);
  controls.push_back(button("?OK", "&OK", {144, 12 + row * 13, 45, 14}).default_button());
  controls.push_back(button("?CANCEL", "Cancel", {193, 12 + row * 13, 45, 14}));
  WindowDesc desc = window("Update the KERDF File", {0, 0, 246, 32 + row * 13}).mdi().centred().font("MS Sans Serif", 8);
  desc.control_descs = std::move(controls);
  return desc;
}

// The sample text in the format's default font, "Arial" 10 when it has none.
void showSample(Window& w, bool formatFont) {
  int sample = w.number("?SAMPLE");
  bool own = formatFont && !RDF.TYPEFACE.clipped().empty();
  w.set_prop(sample, Prop::FontFace, own ? RDF.TYPEFACE.str() : std::string("Arial"));
  w.set_prop(sample, Prop::FontSize, own ? static_cast<int>(RDF.FONTSIZE) : 10);
  w.set_prop(sample, Prop::FontColour, own ? static_cast<int>(RDF.FONTCOLOR) : -1);
  w.set_prop(sample, Prop::FontStyle, own ? static_cast<int>(RDF.FONTSTYLE) : 0);
}

void chooseFont(Window& w) {
  Font font{RDF.TYPEFACE.str(), RDF.FONTSIZE, RDF.FONTCOLOR, RDF.FONTSTYLE};
  bool confirmed = font_dialog("Choose Default Font", font);
  if (confirmed) {
    RDF.TYPEFACE = font.face;
    RDF.FONTSIZE = font.size;
    RDF.FONTCOLOR = font.colour;
    RDF.FONTSTYLE = font.style;
  }
  showSample(w, confirmed);
}

}  // namespace

void UpdateRDF() {
  rt::String<100> fileTypeName;
  shell::NameChoices fileTypes;
  shell::FormDesc desc;
  desc.procedure = "UpdateRDF";
  desc.table = &KErdf;
  desc.primary = &RDF_K__;
  desc.insertText = "Record Will Be Added";
  desc.changeText = "Record Will Be Changed";
  desc.put = PutRecordRDF;
  desc.erase = DeleteRecordRDF;
  desc.snap = SnapRecordRDF;
  desc.tables = {&KErdf, &KErfl, &KErft};
  desc.bind = bindRecords;
  desc.window = [&] { return formWindow(fileTypes, fileTypeName); };
  desc.firstField = "?RDF:SYSID";
  desc.ok = "?OK";
  desc.cancel = "?CANCEL";
  desc.status = "RAPTIQ - UpdateRDF";
  desc.primeBeforeNumbering = [](shell::UpdateForm&) {
    RDF.PAGEORIENTATION = "Portrait";
    RDF.REPORTTYPE = "Form";
  };
  desc.setup = [](shell::UpdateForm& form) { showSample(form.window(), true); };
  desc.onOpenWindow = [&](shell::UpdateForm& form) {
    std::string name = fileTypeName.str();
    {  // through a table of its own: the caller's KErft buffer and table stay as they were
      KErftRecord record;
      rt::Table table(KErftDecl, record);
      table.open();
      rt::View view(table, RFT_KFileType);
      if (!fileTypes.fill(table, view, "FileType", "SysID", "", RDF.RFT_SysID, name)) return;
    }
    fileTypeName = name;
    Window& w = form.window();
    if (int at = fileTypes.place(name); at != 0) w.set_prop(w.number("?L:RFT_FILETYPE"), Prop::Choice, at);
  };
  desc.onEvent = [&](shell::UpdateForm& form, int event, int control) {
    Window& w = form.window();
    if (event == Event::Accepted && control == w.number("?FONTBUTTON")) {
      form.prepareAction();
      chooseFont(w);
      return true;
    }
    if (control != w.number("?L:RFT_FILETYPE")) return false;
    if (event != Event::Accepted || fileTypeName.clipped().empty()) return true;
    if (const shell::NameChoice* chosen = fileTypes.find(fileTypeName)) {
      RDF.RFT_SysID = chosen->sysid;
    } else {
      w.select(control);
    }
    return true;
  };
  shell::RunUpdateForm(std::move(desc));
}
