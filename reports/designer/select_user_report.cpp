/*
 * Reads all source types and their formats into a queue before the window exists, then lets the
 * user choose from that queue. The reads go through the shared buffers RFT and RDF, so their
 * contents change while the list is built. Each format row keeps the position of its record, and a
 * choice goes back to the table by that position. The re-read is what leaves the chosen record in
 * RDF for the caller, while the returned 0 or 1 only says whether there was a choice.
 */
#include "reports/designer/select_user_report.h"

#include <string>

#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/bindings.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kSelectUserReportProcedure = "SelectUserReport";
// The sign holds the open or closed state and the magnitude the depth, so -1 is a closed row at
// depth 1 and the formats at 2 hang below it.
constexpr std::int32_t kTypeLevel = -1;  // shown contracted
constexpr std::int32_t kReportLevel = 2;

struct ReportRow {
  rt::String<100> NAME;
  std::int32_t LEVEL = 0;
  std::int32_t REPORTID = 0;  // the format's RDF:SysID; 0 on a source type
  rt::String<512> POSITION;   // the format's record; blank on a source type
};

class Picker {
 public:
  // The tables must be open before build reads them, and they stay open until the event loop ends
  // because choose reads KErdf again.
  std::int32_t run() {
    rt::BindScope bindings;
    rt::Table* const tables[] = {&KErdf, &KErft};
    shell::openTablesForUse(tables);
    build();
    ui::Window window(describe());
    window.open();
    std::uint16_t instance = shell::RegisterWindow(kSelectUserReportProcedure);
    shell::ScaleWindowFont();
    shell::RestoreWindowPosition(shell::kPositionIni, kSelectUserReportProcedure);
    shell::acceptEvents(window, " " + std::string(kSelectUserReportProcedure),
                        [&](int event, int field) { take(window, event, field); });
    shell::releaseTablesForUse(tables);
    shell::UnregisterWindow(instance);
    // Passes 0 whether or not a format was chosen; the choice travels in the return value and in
    // RDF.
    shell::answerCaller(0);
    return result_;
  }

 private:
  ui::WindowDesc describe() {
    return ui::window("Select a Report", {0, 0, 220, 200})
        .centred()
        .font("MS Sans Serif", 8)
        .controls({
            ui::list("?LIST", {4, 4, 212, 172}, "400LT(R)@s100@").from(rows_).numbered(list_),
            ui::button("?SELECT", "Select", {170, 182, 46, 14}).numbered(select_),
        });
  }

  // The source types in name order, each followed by its formats in name order; a type without
  // formats is left out. A failed read ends its scan.
  void build() {
    // Needed because choose calls build again while the window is open, and the rows would
    // otherwise be listed twice.
    rows_.free();
    // The types are copied out first, so the KErft scan is over before the KErdf reads set the
    // error code that both loops test.
    std::vector<KErftRecord> types;
    KErft.set(RFT_KFileType);
    for (KErft.next(); rt::errorCode() == 0; KErft.next()) types.push_back(RFT);
    for (const KErftRecord& type : types) {
      std::size_t before = rows_.records();
      ReportRow typeRow;
      typeRow.NAME = type.FileType.clipped();
      typeRow.LEVEL = kTypeLevel;
      rows_.add(typeRow);
      // A cleared record with only the type filled in leaves the name part of the key blank, so
      // the scan starts at the first format of that type.
      RDF = KErdfRecord();
      RDF.RFT_SysID = type.SysID;
      KErdf.setAt(RDF_K_RFT_REPORTNAME);
      // The key groups formats by type, so the first record of another type ends the scan.
      for (KErdf.next(); rt::errorCode() == 0 && RDF.RFT_SysID == type.SysID; KErdf.next()) {
        ReportRow row;
        row.NAME = RDF.ReportName.clipped();
        row.LEVEL = kReportLevel;
        row.REPORTID = RDF.SysID;
        row.POSITION = KErdf.position();
        rows_.add(row);
      }
      // Rows count from 1. With 7 rows before, the type row is row 8; if the count is still 8
      // after the scan, the type has no formats and row 8 goes. One format makes it 9 and the row
      // stays.
      if (rows_.records() == before + 1) rows_.remove(before + 1);
    }
  }

  void take(ui::Window& window, int event, int field) {
    switch (event) {
      case ui::Event::Rejected:
        ui::beep(150, 16);
        window.select(field);
        return;
      case ui::Event::GainFocus:
      case ui::Event::Sized:
      case ui::Event::Refresh: window.display(); return;
      case ui::Event::CloseWindow:
      // The CloseWindow posted by choose arrives here too, so the position is saved after a choice
      // as well as after a plain close.
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kSelectUserReportProcedure); return;
      case ui::Event::Accepted:
        if (field == select_) choose(window);
        return;
      default: return;
    }
  }

  // The row's own format, read again by its record: one another station deleted meanwhile (and
  // perhaps numbered another in its place) is treated as a row with no format, and the list is
  // read again.
  void choose(ui::Window& window) {
    const ReportRow* row = rows_.get(static_cast<std::size_t>(window.choice(list_)));
    if (row == nullptr || row->REPORTID == 0) return;
    // Loads the record into RDF by position and not by number, so a reused number cannot bring in
    // a different format.
    KErdf.reget(row->POSITION.str());
    if (rt::errorCode() != 0) {
      build();
      window.display();
      return;
    }
    result_ = 1;
    ui::post(ui::Event::CloseWindow);
  }

  rt::Queue<ReportRow> rows_{
      {rt::queueField("URQ:NAME", &ReportRow::NAME), rt::queueField("URQ:LEVEL", &ReportRow::LEVEL),
       rt::queueField("URQ:REPORTID", &ReportRow::REPORTID), rt::queueField("URQ:POSITION", &ReportRow::POSITION)}};
  int list_ = 0, select_ = 0;
  std::int32_t result_ = 0;
};

}  // namespace

std::int32_t SelectUserReport() { return Picker().run(); }
