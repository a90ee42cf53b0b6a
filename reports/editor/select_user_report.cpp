#include "reports/editor/select_user_report.h"

#include <string>

#include "reports/editor/create_report.h"
#include "reports/editor/get_copy_name.h"
#include "reports/editor/procedure_window.h"
#include "reports/editor/report_copy.h"
#include "reports/editor/report_deletion.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/base/date_time.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "shell/guarded_open.h"

namespace editor {
namespace {

namespace ui = rt::ui;

constexpr std::int32_t kTypeLevel = -1;
constexpr std::int32_t kReportLevel = 2;

struct ReportRow {
  rt::String<100> TEXT;
  std::int32_t LEVEL = 0;
  std::int32_t SYSID = 0;
  // Where a report row's header was read (KErdf's position): the row comes back to that record
  // only, never to a report made later under its SysID.
  std::string stored;
};

void fillReports(rt::Queue<ReportRow>& rows) {
  rows.free();
  std::vector<KErftRecord> types;
  KErft.set(RFT_KFileType);
  for (KErft.next(); rt::errorCode() == 0; KErft.next()) types.push_back(RFT);
  for (const KErftRecord& type : types) {
    std::size_t typeRow = rows.records() + 1;
    rows.add({type.FileType, kTypeLevel, 0, {}});
    RDF = KErdfRecord();
    RDF.RFT_SysID = type.SysID;
    KErdf.setAt(RDF_K_RFT_REPORTNAME);
    for (KErdf.next(); rt::errorCode() == 0 && RDF.RFT_SysID == type.SysID; KErdf.next()) {
      rows.add({RDF.ReportName.view(), kReportLevel, RDF.SysID, KErdf.position()});
    }
    if (rows.records() == typeRow) rows.remove(typeRow);
  }
}

class Picker {
 public:
  std::int32_t run() {
    rt::Table* const tables[] = {&KErdf, &KErft, &KErcf};
    for (rt::Table* table : tables) shell::OpenTableForUse(*table, 0);
    fillReports(rows_);
    {
      ProcedureWindow procedure("SelectUserReport", describe());
      window_ = &procedure.window();
      while (procedure.accept()) take();
    }
    for (rt::Table* table : tables) shell::CloseTableForUse(*table);
    return result_;
  }

 private:
  ui::WindowDesc describe() {
    return ui::window("Select a Report", {0, 0, 260, 200})
        .font("MS Sans Serif", 8)
        .centred()
        .controls({
            ui::list("?List", {4, 4, 252, 172}, "400LT@s100@").from(rows_).numbered(list_),
            ui::button("?Select", "Select", {4, 182, 45, 14}).defaultButton().numbered(select_),
            ui::button("?New", "New", {54, 182, 45, 14}).numbered(new_),
            ui::button("?Copy", "Copy", {104, 182, 45, 14}).numbered(copy_),
            ui::button("?Delete", "Delete", {154, 182, 45, 14}).numbered(delete_),
        });
  }

  void take() {
    int accepted = ui::accepted();
    if (ui::event() == ui::Event::OpenWindow) window_->select(list_, rows_.records() > 0 ? 1 : 0);
    if (accepted == select_ || (accepted == list_ && ui::keycode() == ui::Key::MouseLeft2)) selectReport();
    if (accepted == new_) newReport();
    if (accepted == copy_) copyCurrent();
    if (accepted == delete_) deleteCurrent();
  }

  // The highlighted row's report into the KErdf buffer and the header copy, read where the list
  // read it; false for a source type row or a report that cannot be read. When the row's report is
  // no longer stored (deleted at another station, whatever report took its SysID since), the list
  // is read again.
  bool takeCurrentRow() {
    RDF = KErdfRecord();
    header_ = KErdfRecord();
    stored_.clear();
    const ReportRow* row = rows_.get(static_cast<std::size_t>(window_->choice(list_)));
    if (row == nullptr || row->SYSID == 0) return false;
    KErdf.reget(row->stored);
    if (rt::errorCode() != 0) {
      if (rt::errorCode() == rt::errRecordNotFound) readListAgain();
      RDF = KErdfRecord();
      return false;
    }
    header_ = RDF;
    stored_ = row->stored;
    return true;
  }

  void readListAgain() {
    fillReports(rows_);
    window_->select(list_, rows_.records() > 0 ? 1 : 0);
    window_->display();
  }

  bool reportChosen() {
    if (takeCurrentRow()) return true;
    ui::message("Please select a report first.", "NO REPORT SELECTED");
    return false;
  }

  void finish() {
    result_ = 1;
    ui::post(ui::Event::CloseWindow);
  }

  void selectReport() {
    if (takeCurrentRow()) finish();
  }

  void newReport() {
    CreateReport();
    if (RDF.SysID != 0) finish();
  }

  void copyCurrent() {
    if (!reportChosen()) return;
    if (GetCopyName(header_.RFT_SysID, header_.RDFCode, header_.ReportName) == 0) return;
    header_.SysID = 0;
    header_.REPORTDATE = rt::today();
    header_.REPORTTIME = rt::clock();
    if (copyReport(stored_, header_)) {
      finish();
    } else {
      takeCurrentRow();  // a source deleted meanwhile leaves the list
    }
  }

  void deleteCurrent() {
    if (!reportChosen()) return;
    if (ui::message("Are you sure that you want to delete the report named \"" + header_.ReportName.str() + "\"?",
                    "DELETE REPORT", ui::Icon::None, ui::Button::Yes | ui::Button::No,
                    ui::Button::No) != ui::Button::Yes) {
      return;
    }
    switch (deleteReport(stored_)) {
      case Deletion::Deleted: removeReportRow(static_cast<std::size_t>(window_->choice(list_))); break;
      case Deletion::Gone:
        readListAgain();
        ui::message("Please select a report first.", "NO REPORT SELECTED");
        break;
      case Deletion::Failed: break;
    }
    window_->display();
  }

  // A report's row leaves the list; its source type's row (SysID 0, open or closed) goes with the
  // last report under it.
  void removeReportRow(std::size_t row) {
    rows_.remove(row);
    const ReportRow* above = rows_.get(row - 1);
    const ReportRow* below = rows_.get(row);
    if (above != nullptr && above->SYSID == 0 && (below == nullptr || below->SYSID == 0)) rows_.remove(row - 1);
  }

  rt::Queue<ReportRow> rows_{{rt::queueField("RPT:TEXT", &ReportRow::TEXT),
                              rt::queueField("RPT:LEVEL", &ReportRow::LEVEL),
                              rt::queueField("RPT:SYSID", &ReportRow::SYSID)}};
  KErdfRecord header_;
  std::string stored_;  // where header_ was read
  ui::Window* window_ = nullptr;
  int list_ = 0, select_ = 0, new_ = 0, copy_ = 0, delete_ = 0;
  std::int32_t result_ = 0;
};

}  // namespace

std::int32_t SelectUserReport() { return Picker().run(); }

}  // namespace editor
