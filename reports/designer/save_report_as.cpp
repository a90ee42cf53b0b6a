#include "reports/designer/save_report_as.h"

#include <string>

#include "reports/designer/designer_writers.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/ui/dialogs.h"
#include "shell/templates/update_form.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

ui::WindowDesc quickWindow() {
  return ui::window("Save Report As", {0, 0, 260, 50})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::prompt("?RDF:REPORTNAME:PROMPT", "New Report Name:", {8, 10, 64, 10}),
          ui::entry("?RDF:REPORTNAME", "@s60", {76, 10, 176, 10})
              .use(RDF.ReportName)
              .tip("Name of this report")
              .role(Role::FirstField),
          ui::button("?OK", "&OK", {110, 30, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {159, 30, 45, 14}).role(Role::Cancel),
          ui::button("?HELP", "Help", {208, 30, 45, 14}).action(ui::showHelp),
      });
}

}  // namespace

std::int32_t SaveReportAs(std::int32_t rftSysId, std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t fontSize,
                          std::int32_t fontStyle, std::int32_t fontColour, std::string_view reportType,
                          std::string_view orientation, std::string_view fileKeyStructure, std::string_view typeface,
                          const std::function<bool()>& addReport) {
  // The new format is the current one with what the canvas gives in place of its source type,
  // page and font; it is numbered and stored only at OK, with its controls, so that no report
  // ever stands without them, not even while the form is open.
  shell::RunUpdateForm({
      .procedure = "SaveReportAs",
      .table = &KErdf,
      .writers = kRdfWriters,
      .tables = {&KErdf},
      .window = quickWindow,
      .insertText = "Record Will Be Added",
      .addOnCompletion = true,
      .status = "RAPTIQ - SaveReportAs",
      .primeBeforeNumbering =
          [&](shell::UpdateForm&) {
            RDF.RFT_SysID = rftSysId;
            RDF.REPORTTYPE = std::string(reportType);
            RDF.PAGEHEIGHT = pageHeight;
            RDF.PAGEWIDTH = pageWidth;
            RDF.PAGEORIENTATION = std::string(orientation);
            RDF.FILEKEYSTRUCTURE = std::string(fileKeyStructure);
            RDF.TYPEFACE = std::string(typeface);
            RDF.FONTSIZE = fontSize;
            RDF.FONTCOLOR = fontColour;
            RDF.FONTSTYLE = fontStyle;
          },
      .addRecord = [&](shell::UpdateForm&) { addReport(); },
  });
  return RDF.SysID;
}
