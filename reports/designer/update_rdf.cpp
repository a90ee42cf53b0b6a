/*
 * Describes the form for the report format in RDF and hands it to shell::RunUpdateForm, which
 * calls back for the window, the setup and the events. The entries are bound straight to the
 * fields of RDF, so an edit lands in the shared buffer that the writers work with. The default
 * font has no entry of its own: it sits in four RDF fields, is changed through the font dialog and
 * is shown by a sample text. The control numbers of that sample and its button are filled in with
 * the window and read later by the callbacks.
 */
#include "reports/designer/update_rdf.h"

#include <cstdint>
#include <memory>
#include <string>

#include "reports/designer/designer_writers.h"
#include "reports/designer/format_controls.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/data/view.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"
#include "shell/templates/name_box.h"
#include "shell/templates/update_form.h"

namespace ui = rt::ui;
using ui::Rect;
using ui::Role;

namespace {

// The controls the form's own code works with.
struct FormatFormControls {
  int sample = 0, fontButton = 0;
};

// Lays the controls out from a single row counter, 13 units to a row, so inserting a line moves
// everything below it and the window grows to fit.
ui::WindowDesc formWindow(shell::NameBox& fileTypes, FormatFormControls& named) {
  int row = 0;
  // Reads the row without advancing it, while value advances it, so a prompt must be placed before
  // its value. On row 3 both get the top 8 + 3 * 13 = 47, and the counter then stands at 4.
  auto at = [&row] { return Rect{8, 8 + row * 13, 70, 10}; };
  auto value = [&row](int width) { return Rect{82, 8 + (row++) * 13, width, 10}; };
  std::vector<ui::ControlDesc> controls;
  // The returned reference points into the vector and becomes invalid when the vector grows, so
  // further settings have to be chained on before the next control is added.
  auto add = [&](const std::string& use, const std::string& label, const std::string& picture, auto& field,
                 const std::string& tip, int width) -> ui::ControlDesc& {
    controls.push_back(ui::prompt(use + ":PROMPT", label, at()));
    return controls.emplace_back(ui::entry(use, picture, value(width)).use(field).tip(tip));
  };
  add("?RDF:SYSID", "Sys ID:", "@n-13", RDF.SysID, "Unique record identifier", 60).readOnly().role(Role::FirstField);
  controls.push_back(ui::prompt("?L:RFT_FILETYPE:PROMPT", "RFT SysID:", at()));
  // Not made with add, because the list shows type names while RDF.RFT_SysID holds a number; the
  // name box translates between the two.
  controls.push_back(fileTypes.describe(
      ui::dropList("?L:RFT_FILETYPE", value(150), 10, "400L(1)~File Types~@s100@").picture("@s100")));
  add("?RDF:RDFCODE", "RDF Code:", "@s5", RDF.RDFCode, "Report code", 30);
  add("?RDF:REPORTNAME", "Report Name:", "@s60", RDF.ReportName, "Name of this report", 150);
  add("?RDF:REPORTTYPE", "Report Type:", "@s6", RDF.REPORTTYPE, "Type of report", 40);
  // Panel, sample and font button share one row, and only the button's rectangle advances the
  // counter, so it has to come last of the three.
  controls.push_back(ui::panel("?PANEL1", {8, 8 + row * 13, 230, 14}));
  controls.push_back(ui::string("?SAMPLE", "Default Font", {12, 10 + row * 13, 150, 10}).numbered(named.sample));
  controls.push_back(ui::button("?FONTBUTTON", "...", {216, 9 + (row++) * 13, 18, 12}).numbered(named.fontButton));
  add("?RDF:PAGEHEIGHT", "Page Height:", "@n_8", RDF.PAGEHEIGHT, "Page height", 50);
  add("?RDF:PAGEWIDTH", "Page Width:", "@n_8", RDF.PAGEWIDTH, "Page width", 50);
  add("?RDF:TOPMARGIN", "Top Margin:", "@n-13", RDF.TOPMARGIN, "Top margin", 50);
  add("?RDF:BOTTOMMARGIN", "Bottom Margin:", "@n-13", RDF.BOTTOMMARGIN, "Bottom margin", 50);
  add("?RDF:LEFTMARGIN", "Left Margin:", "@n-13", RDF.LEFTMARGIN, "Left margin", 50);
  add("?RDF:RIGHTMARGIN", "Right Margin:", "@n-13", RDF.RIGHTMARGIN, "Right margin", 50);
  add("?RDF:PAGEORIENTATION", "Page Orientation:", "@s9", RDF.PAGEORIENTATION, "Page orientation", 50);
  add("?RDF:FILEKEYSTRUCTURE", "File Key Structure:", "@s20", RDF.FILEKEYSTRUCTURE, "Unused", 90);
  add("?RDF:REPORTDATE", "Report Date:", "@d2", RDF.REPORTDATE, "The date the report was created", 50);
  add("?RDF:REPORTTIME", "Report Time:", "@t1", RDF.REPORTTIME, "The time the report was created", 50);
  controls.push_back(ui::button("?OK", "&OK", {144, 12 + row * 13, 45, 14}).defaultButton().role(Role::Ok));
  controls.push_back(ui::button("?CANCEL", "Cancel", {193, 12 + row * 13, 45, 14}).role(Role::Cancel));
  // The rows above leave the counter at 16, so the buttons start at 12 + 208 = 220 and end at 234,
  // inside a window height of 32 + 208 = 240.
  ui::WindowDesc desc =
      ui::window("Update the KERDF File", {0, 0, 246, 32 + row * 13}).mdi().centred().font("MS Sans Serif", 8);
  desc.control_descs = std::move(controls);
  return desc;
}

// The sample text in the format's default font, "Arial" 10 when it has none.
void showSample(ui::Window& w, int sample, bool formatFont) {
  // The typeface decides for all four properties: when it is blank, a stored size, colour or style
  // is ignored too.
  bool own = formatFont && !RDF.TYPEFACE.clipped().empty();
  w.setProp(sample, ui::Prop::FontFace, own ? RDF.TYPEFACE.str() : std::string("Arial"));
  w.setProp(sample, ui::Prop::FontSize, own ? static_cast<int>(RDF.FONTSIZE) : 10);
  w.setProp(sample, ui::Prop::FontColour, own ? static_cast<int>(RDF.FONTCOLOR) : -1);
  w.setProp(sample, ui::Prop::FontStyle, own ? static_cast<int>(RDF.FONTSTYLE) : 0);
}

void chooseFont(ui::Window& w, int sample) {
  // The dialog works on a copy, so cancelling it leaves the RDF fields as they were.
  ui::Font font{RDF.TYPEFACE.str(), RDF.FONTSIZE, RDF.FONTCOLOR, RDF.FONTSTYLE};
  bool confirmed = ui::fontDialog("Choose Default Font", font);
  if (confirmed) {
    // All four values are taken over together, so the record does not end up with the face of one
    // font and the size of another.
    RDF.TYPEFACE = font.face;
    RDF.FONTSIZE = font.size;
    RDF.FONTCOLOR = font.colour;
    RDF.FONTSTYLE = font.style;
  }
  showSample(w, sample, confirmed);
}

// The file types, read through a table of their own (opened through the guarded open): the
// caller's KErft buffer and table stay as they were.
bool fillFileTypes(shell::NameChoices& fileTypes, std::int32_t wanted, std::string& name) {
  // The table is built over this local record, so reading the types fills it and not RFT; record,
  // table and view end with the call.
  KErftRecord record;
  rt::Table table(KErftDecl, record);
  shell::OpenTableWithRecovery(table, 0, 0, 0, 1);
  // Reading along the name key delivers the types in name order.
  rt::View view(table, RFT_KFileType);
  return fileTypes.fill(table, view, record.FileType, record.SysID, {}, wanted, name);
}

}  // namespace

void UpdateRDF() {
  // Both locals are captured by reference in the callbacks below and must outlive the
  // RunUpdateForm call, which they do as it returns before they go out of scope.
  shell::NameBox fileTypes(RDF.RFT_SysID, fillFileTypes);
  FormatFormControls controls;
  shell::RunUpdateForm({
      .procedure = "UpdateRDF",
      .table = &KErdf,
      .writers = {PutRecordRDF, DeleteRecordRDFWithControls, SnapRecordRDF},
      .tables = {&KErdf, &KErfl, &KErft},
      .window = [&] { return formWindow(fileTypes, controls); },
      .nameBoxes = {&fileTypes},
      .insertText = "Record Will Be Added",
      .changeText = "Record Will Be Changed",
      .status = "RAPTIQ - UpdateRDF",
      .primeBeforeNumbering =
          [](shell::UpdateForm&) {
            // Written to the buffer the entries are bound to, so a new format shows these values
            // and the user can still change them.
            RDF.PAGEORIENTATION = "Portrait";
            RDF.REPORTTYPE = "Form";
          },
      .setup = [&](shell::UpdateForm& form) { showSample(form.window(), controls.sample, true); },
      .onEvent =
          [&](shell::UpdateForm& form, int event, int control) {
            // Only a press of the font button is taken here; false leaves every other event to the
            // form template.
            if (event != ui::Event::Accepted || control != controls.fontButton) return false;
            form.prepareAction();
            chooseFont(form.window(), controls.sample);
            return true;
          },
  });
}
