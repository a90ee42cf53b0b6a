/*
 * Lets the user fill in a new report header directly in the global RDF buffer, then stores it or
 * clears it. `CreateReport` opens the tables, sets the defaults, and on the window's opening reads
 * the source types into a queue that feeds the drop list. Choosing a row copies its Sys ID into
 * RDF and remembers where the type was read, for use when storing. OK runs its checks in a fixed
 * order and stores only when all pass. Callers tell the outcome from the RDF buffer, as nothing is
 * returned.
 */
#include "reports/editor/create_report.h"

#include <cstdint>

#include "reports/editor/printable_area.h"
#include "reports/editor/procedure_window.h"
#include "reports/editor/report_creation.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/date_time.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"
#include "shell/standard_warning.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// TYPE is the column the drop list shows, SYSID goes into the new header and FILETYPE is the text
// beside the list. `stored` is not declared as a queue field, so it travels with the row without
// being available to the list.
struct FileTypeRow {
  rt::String<5> TYPE;
  std::int32_t SYSID = 0;
  rt::String<100> FILETYPE;
  std::string stored;  // where the source type was read (KErft's position)
};

void setDefaults() {
  // Clearing comes first, so nothing of an earlier report, its SysID included, leaks into the new
  // one. The sizes are thousandths of an inch: 11000 by 8500 less margins of 1000 on each side
  // leaves 9000 by 6500 to print on.
  RDF = KErdfRecord();
  RDF.REPORTDATE = rt::today();
  RDF.REPORTTIME = rt::clock();
  RDF.REPORTTYPE = "Form";
  RDF.PAGEHEIGHT = 11000;
  RDF.PAGEWIDTH = 8500;
  RDF.PAGEORIENTATION = "Portrait";
  RDF.TYPEFACE = "Arial";
  RDF.FONTSIZE = 10;
  RDF.FONTSTYLE = 400;
  RDF.TOPMARGIN = RDF.BOTTOMMARGIN = RDF.LEFTMARGIN = RDF.RIGHTMARGIN = 1000;
}

// The source types in name order; false after a failure, which it shows.
bool readFileTypes(rt::Queue<FileTypeRow>& rows) {
  KErft.set(RFT_KFileType);
  if (rt::errorCode() != 0) {
    shell::ShowWarning(36);
    return true;
  }
  // The position is taken while the record is still the current one; after the next read it would
  // belong to another type.
  for (KErft.next(); rt::errorCode() == 0; KErft.next())
    rows.add({RFT.Type, RFT.SysID, RFT.FileType, KErft.position()});
  // Running out of records is the normal end of the loop. Another error means the list may be
  // incomplete, so it is reported and the caller gives up.
  if (rt::errorCode() != rt::errRecordNotAvailable) {
    shell::ShowWarningWithName(35, "KErft");
    return false;
  }
  return true;
}

}  // namespace

void CreateReport() {
  rt::Table* const tables[] = {&KErdf, &KErft};
  for (rt::Table* table : tables) shell::OpenTableForUse(*table, 0);
  setDefaults();
  rt::Queue<FileTypeRow> rows({rt::queueField("FLD1::RFT:TYPE", &FileTypeRow::TYPE),
                               rt::queueField("FLD1::RFT:SYSID", &FileTypeRow::SYSID),
                               rt::queueField("FLD1::RFT:FILETYPE", &FileTypeRow::FILETYPE)});
  rt::String<100> typeName;
  std::string typeStored;  // where the chosen source type was read
  // Control numbers, filled in through `numbered` by the window description; the event loop
  // compares them with the field of the event.
  int typeList = 0, code = 0, name = 0, topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0, typeface = 0,
      fontSize = 0, fontColour = 0, fontStyle = 0, ok = 0, cancel = 0;
  {
    // The inner block ends the window before the tables are closed at the bottom.
    ProcedureWindow procedure(
        "CreateReport",
        ui::window("New Report Header", {0, 0, 300, 236})
            .font("MS Sans Serif", 8)
            .centred()
            .controls({
                ui::prompt("?Prompt1", "File Type:", {8, 8, 60, 10}),
                ui::dropList("?FileType", {76, 8, 40, 10}, 8, "20L(2)@s5@")
                    .from(rows)
                    .tip("File type")
                    .numbered(typeList),
                ui::string("?TypeName", "", {122, 8, 170, 10}).use(typeName),
                ui::prompt("?Prompt2", "Code:", {8, 24, 60, 10}),
                ui::entry("?RDF:RDFCode", "@s5", {76, 24, 30, 10}).use(RDF.RDFCode).tip("Report code").numbered(code),
                ui::prompt("?Prompt3", "Report Type:", {8, 38, 60, 10}),
                ui::dropList("?RDF:REPORTTYPE", {76, 38, 50, 10}, 3)
                    .from("Form|Label|Header")
                    .use(RDF.REPORTTYPE)
                    .tip("Type of report"),
                ui::prompt("?Prompt4", "Report Name:", {8, 52, 60, 10}),
                ui::entry("?RDF:ReportName", "@s60", {76, 52, 216, 10})
                    .use(RDF.ReportName)
                    .tip("Name of this report")
                    .numbered(name),
                ui::prompt("?Prompt5", "Page Height:", {8, 66, 60, 10}),
                ui::entry("?RDF:PAGEHEIGHT", "@n8", {76, 66, 40, 10}).use(RDF.PAGEHEIGHT),
                ui::prompt("?Prompt6", "Page Width:", {8, 80, 60, 10}),
                ui::entry("?RDF:PAGEWIDTH", "@n8", {76, 80, 40, 10}).use(RDF.PAGEWIDTH),
                ui::prompt("?Prompt7", "Page Orientation:", {8, 94, 60, 10}),
                ui::dropList("?RDF:PAGEORIENTATION", {76, 94, 60, 10}, 2)
                    .from("Portrait|Landscape")
                    .use(RDF.PAGEORIENTATION),
                ui::prompt("?Prompt8", "Top Margin:", {8, 108, 60, 10}),
                ui::entry("?RDF:TOPMARGIN", "@n-13", {76, 108, 56, 10}).use(RDF.TOPMARGIN).numbered(topMargin),
                ui::prompt("?Prompt9", "Bottom Margin:", {8, 122, 60, 10}),
                ui::entry("?RDF:BOTTOMMARGIN", "@n-13", {76, 122, 56, 10}).use(RDF.BOTTOMMARGIN).numbered(bottomMargin),
                ui::prompt("?Prompt10", "Left Margin:", {8, 136, 60, 10}),
                ui::entry("?RDF:LEFTMARGIN", "@n-13", {76, 136, 56, 10}).use(RDF.LEFTMARGIN).numbered(leftMargin),
                ui::prompt("?Prompt11", "Right Margin:", {8, 150, 60, 10}),
                ui::entry("?RDF:RIGHTMARGIN", "@n-13", {76, 150, 56, 10}).use(RDF.RIGHTMARGIN).numbered(rightMargin),
                ui::prompt("?Prompt12", "Type Face:", {8, 164, 60, 10}),
                ui::entry("?RDF:TYPEFACE", "@s255", {76, 164, 216, 10}).use(RDF.TYPEFACE).numbered(typeface),
                ui::prompt("?Prompt13", "Font Size:", {8, 178, 60, 10}),
                ui::entry("?RDF:FONTSIZE", "@n-13", {76, 178, 56, 10}).use(RDF.FONTSIZE).numbered(fontSize),
                ui::prompt("?Prompt14", "Font Color:", {8, 192, 60, 10}),
                ui::entry("?RDF:FONTCOLOR", "@n-13", {76, 192, 56, 10}).use(RDF.FONTCOLOR).numbered(fontColour),
                ui::prompt("?Prompt15", "Font Style:", {8, 206, 60, 10}),
                ui::entry("?RDF:FONTSTYLE", "@n-13", {76, 206, 56, 10}).use(RDF.FONTSTYLE).numbered(fontStyle),
                ui::button("?OK", "OK", {196, 216, 45, 14}).defaultButton().numbered(ok),
                ui::button("?Cancel", "Cancel", {246, 216, 45, 14}).numbered(cancel),
            }));
    ui::Window& w = procedure.window();
    // Keeps the three results of a choice together: the link in RDF, the name shown beside the
    // list and the stored position. Without a matching row it returns early and the earlier choice
    // stands.
    auto chooseType = [&](std::size_t row) {
      const FileTypeRow* chosen = rows.get(row);
      if (chosen == nullptr) return;
      RDF.RFT_SysID = chosen->SYSID;
      typeName = chosen->FILETYPE;
      typeStored = chosen->stored;
    };
    while (procedure.accept()) {
      int event = ui::event();
      int field = ui::field();
      if (event == ui::Event::OpenWindow) {
        if (!readFileTypes(rows)) {
          // The defaults are already in RDF, so it is cleared to tell the caller that no report
          // was made. `continue` skips the selection below, which needs the list.
          RDF = KErdfRecord();
          ui::post(ui::Event::CloseWindow);
          continue;
        }
        FileTypeRow wanted;
        wanted.TYPE = RFT.Type;
        // Rows count from 1 and 0 means not found. The row sought is the one whose TYPE equals
        // RFT.Type as it stands after the list was read; failing that, row 1 is taken if there is
        // one.
        std::size_t current = rows.find(wanted, {&FileTypeRow::TYPE});
        if (current == 0 && rows.records() > 0) {
          current = 1;
          RFT.Type = rows.get(1)->TYPE;
        }
        if (current != 0) {
          w.select(typeList, static_cast<int>(current));
          // Called directly, so that pressing OK without touching the list still stores a source
          // type. With an empty list the link keeps its cleared value.
          chooseType(current);
        }
        w.select(code);
      }
      if (event == ui::Event::Accepted && field == typeList) chooseType(static_cast<std::size_t>(w.choice(typeList)));
      if (event == ui::Event::Selected &&
          (field == typeface || field == fontSize || field == fontColour || field == fontStyle)) {
        // The dialog works on a copy, so cancelling it leaves RDF as it was. It opens as soon as
        // one of the four font fields gets the focus.
        ui::Font font{RDF.TYPEFACE.str(), RDF.FONTSIZE, RDF.FONTCOLOR, RDF.FONTSTYLE};
        if (ui::fontDialog("Choose Display Font", font)) {
          RDF.TYPEFACE = font.face;
          RDF.FONTSIZE = font.size;
          RDF.FONTCOLOR = font.colour;
          RDF.FONTSTYLE = font.style;
        }
        // Moves the focus off the font field whether or not a font was chosen; returning to that
        // field would open the dialog again.
        w.select(ok);
      }
      if (event == ui::Event::Accepted && field == ok) {
        // The first failing check is reported and the others wait for the next OK. Clipping makes
        // a code of spaces count as blank.
        if (RDF.RDFCode.clipped().empty()) {
          ui::message("There must be a Report Code!");
          w.select(code);
        } else if (RDF.ReportName.clipped().empty()) {
          ui::message("There must be a Report Name!");
          w.select(name);
        } else if (auto refused = refusedMargins(RDF.PAGEHEIGHT, RDF.PAGEWIDTH, RDF.TOPMARGIN, RDF.BOTTOMMARGIN,
                                                 RDF.LEFTMARGIN, RDF.RIGHTMARGIN)) {
          refuseMargins(*refused);
          const int margins[] = {topMargin, bottomMargin, leftMargin, rightMargin};  // in the order of Margin
          // The margin's enum value is the index, so this array and the enum must change together:
          // value 2 puts the focus on the left margin.
          w.select(margins[static_cast<std::size_t>(refused->margin)]);
        } else {
          storeNewReport(RDF, typeStored);
          ui::post(ui::Event::CloseWindow);
        }
      }
      if (event == ui::Event::Accepted && field == cancel) {
        // The entries write straight into RDF, so what was typed has to be cleared here for the
        // caller to see a cancelled entry.
        RDF = KErdfRecord();
        ui::post(ui::Event::CloseWindow);
      }
    }
  }
  for (rt::Table* table : tables) shell::CloseTableForUse(*table);
}

}  // namespace editor
