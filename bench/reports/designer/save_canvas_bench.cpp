// The designer canvas's save of a 500-control report (the format checked, every control read by
// its Sys ID and put back, each moved one unit right, in one transaction over KErdf and KErcf that
// writes KErcf alone) against plain SQLite doing the same on copies of the same files with the same
// indexes: KErdf attached to KErcf's connection, the format read by its Sys ID in the transaction,
// and each of the 500 controls of the format moved by Sys ID, one file written and committed through
// its own journal; alternated in the same run. Two limits:
// - "SaveCanvas_500": an update of only the columns that change, the place and the record version
//   (SET XPOS=..., _v=_v+1), the best plain way;
// - "SaveCanvas_500_WholeRows": each row read and written back whole, every column and every index
//   entry, as the canvas does: the ratio the canvas's own cost over that work.
// After the last round the two copies of KErcf hold the same rows, column for column. That is
// checked once, after both figures: a check between rounds reads both files whole and leaves the
// caches cold for whichever side runs next (the plain way timed against itself reads 5 % slower
// as the first of a round with the check between rounds, about 1 % without). Every save moves
// each control again, so a row either side wrote wrong in any round still differs at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/designer/canvas_store.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;
constexpr int kReport = 1;

// The files the plain way works on, copies of KERCF.BTV and KERDF.BTV as made.
constexpr const char* kPlainControls = "PLAIN.BTV";
constexpr const char* kPlainFormats = "PLAIN_HEADER.BTV";

// The current folder: KErdf holds one report and KErcf its 500 controls, 50 top-level ones with
// nine children each; and the copies of both for the plain way.
void makeInstallation(const std::filesystem::path& folder) {
  std::vector<KErcfRecord> controls(kControls);
  for (int i = 0; i < kControls; ++i) {
    KErcfRecord& r = controls[static_cast<std::size_t>(i)];
    r.SysID = i + 1;
    r.ParentSysid = i % 10 == 0 ? i + 1 : i / 10 * 10 + 1;
    r.RDF_SysID = kReport;
    r.Sequence = i % 10;
    r.Level = "F";
    r.FieldName = "Field " + std::to_string(i + 1);
    r.FieldType = "Variable";
    r.FIELDPICTURE = "@s20";
    r.FONTSIZE = 10;
    r.XPOS = (i % 10) * 100;
    r.YPOS = (i / 10) * 200;
    r.WIDTH = 1500;
    r.HEIGHT = 200;
  }
  KErdfRecord format;
  format.SysID = kReport;
  format.ReportName = "Bench";
  fixture::InstallationBuilder(folder)
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&format, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>(controls));
  std::filesystem::copy_file(folder / "KERCF.BTV", folder / kPlainControls);
  std::filesystem::copy_file(folder / "KERDF.BTV", folder / kPlainFormats);
}

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    std::cerr << sql << ": " << sqlite3_errmsg(db) << "\n";
    std::abort();
  }
  return statement;
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The columns of KErcf's rows but the row id, quoted and separated by commas.
std::string columnList(sqlite3* db) {
  std::string list;
  sqlite3_stmt* info = prepared(db, "SELECT name FROM pragma_table_info('records') WHERE name != '_id'");
  while (sqlite3_step(info) == SQLITE_ROW)
    list +=
        std::string(list.empty() ? "\"" : ",\"") + reinterpret_cast<const char*>(sqlite3_column_text(info, 0)) + "\"";
  sqlite3_finalize(info);
  return list;
}

// The plain way's connection to the copy of KErcf with the copy of KErdf attached, its statements
// prepared, and the controls' places as the canvas holds them, moved each save.
class PlainCanvas {
 public:
  enum class Write { changedColumns, wholeRows };

  PlainCanvas() {
    if (sqlite3_open_v2(kPlainControls, &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
    exec(db_, (std::string("ATTACH '") + kPlainFormats + "' AS formats").c_str());
    format_ =
        prepared(db_, "SELECT \"RFT_SysID\", \"REPORTDATE\", \"REPORTTIME\" FROM formats.records WHERE \"SysID\" = ?");
    move_ =
        prepared(db_, "UPDATE main.records SET \"XPOS\" = ?1, _v = _v + 1 WHERE \"SysID\" = ?2 AND \"RDF_SysID\" = ?3");
    prepareWholeRows();
    sqlite3_stmt* places = prepared(db_, "SELECT \"XPOS\" FROM main.records ORDER BY \"SysID\"");
    while (sqlite3_step(places) == SQLITE_ROW) xpos_.push_back(sqlite3_column_int(places, 0));
    sqlite3_finalize(places);
    if (xpos_.size() != kControls) std::abort();
  }
  ~PlainCanvas() {
    for (sqlite3_stmt* statement : {format_, move_, read_, write_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  PlainCanvas(const PlainCanvas&) = delete;
  PlainCanvas& operator=(const PlainCanvas&) = delete;

  // Every control one unit right, in one transaction that reads the format first and writes
  // KErcf alone: a deferred begin, so that KErdf, only read, takes no write lock and the commit
  // needs no super-journal.
  void save(Write write) {
    for (int& x : xpos_) ++x;
    exec(db_, "BEGIN");
    sqlite3_bind_int(format_, 1, kReport);
    if (sqlite3_step(format_) != SQLITE_ROW) std::abort();
    sqlite3_reset(format_);
    for (int id = 1; id <= kControls; ++id) {
      if (write == Write::changedColumns) {
        moveChangedColumns(id);
      } else {
        moveWholeRow(id);
      }
    }
    exec(db_, "COMMIT");
  }

 private:
  void moveChangedColumns(int id) {
    sqlite3_bind_int(move_, 1, xpos_[static_cast<std::size_t>(id - 1)]);
    sqlite3_bind_int(move_, 2, id);
    sqlite3_bind_int(move_, 3, kReport);
    if (sqlite3_step(move_) != SQLITE_DONE || sqlite3_changes(db_) != 1) std::abort();
    sqlite3_reset(move_);
  }

  // The row read by its Sys ID and written back whole, with its new place and the next version.
  void moveWholeRow(int id) {
    sqlite3_bind_int(read_, 1, id);
    if (sqlite3_step(read_) != SQLITE_ROW || sqlite3_column_int(read_, rdf_) != kReport) std::abort();
    for (int c = 0; c <= columns_; ++c) sqlite3_bind_value(write_, c + 1, sqlite3_column_value(read_, c));
    sqlite3_bind_int(write_, xposColumn_ + 1, xpos_[static_cast<std::size_t>(id - 1)]);
    sqlite3_bind_int64(write_, version_ + 1, sqlite3_column_int64(read_, version_) + 1);
    if (sqlite3_step(write_) != SQLITE_DONE) std::abort();
    sqlite3_reset(write_);
    sqlite3_reset(read_);
  }

  void prepareWholeRows() {
    std::string list, sets;
    sqlite3_stmt* info = prepared(db_, "SELECT name FROM pragma_table_info('records', 'main') WHERE name != '_id'");
    while (sqlite3_step(info) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      if (name == "XPOS") xposColumn_ = columns_;
      if (name == "_v") version_ = columns_;
      if (name == "RDF_SysID") rdf_ = columns_;
      ++columns_;
      list += (list.empty() ? "\"" : ",\"") + name + "\"";
      sets += (sets.empty() ? "\"" : ",\"") + name + "\" = ?";
    }
    sqlite3_finalize(info);
    read_ = prepared(db_, "SELECT " + list + ", _id FROM main.records WHERE \"SysID\" = ?");
    write_ = prepared(db_, "UPDATE main.records SET " + sets + " WHERE _id = ?");
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* format_ = nullptr;
  sqlite3_stmt* move_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  int columns_ = 0, xposColumn_ = 0, version_ = 0, rdf_ = 0;
  std::vector<int> xpos_;  // by Sys ID - 1
};

// The canvas with the report loaded, and the plain way on the copies, in a scratch folder removed
// when the program ends.
struct Installation {
  fixture::ScratchFolder folder;
  designer::CanvasStore store;
  std::unique_ptr<PlainCanvas> plain;

  Installation() {
    makeInstallation(folder.path());
    KErcf.open();
    KErdf.open();
    if (rt::errorCode() != 0) std::abort();
    RDF.SysID = kReport;
    KErdf.get(RDF_K__);
    if (rt::errorCode() != 0) std::abort();
    store.scale = {.regionWidth = 286, .regionHeight = 370, .pageWidth = 8500, .pageHeight = 11000};
    store.load(RDF);
    if (store.PF.records() != kControls) std::abort();
    plain = std::make_unique<PlainCanvas>();
  }
};

Installation& installation() {
  static Installation made;
  return made;
}

// Every row of a KErcf file, each column as text, in Sys ID order.
std::vector<std::string> rowsOf(const char* file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  std::vector<std::string> rows;
  sqlite3_stmt* select = prepared(db, "SELECT " + columnList(db) + " FROM records ORDER BY \"SysID\"");
  while (sqlite3_step(select) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(select); ++c) {
      const unsigned char* text = sqlite3_column_text(select, c);
      row += (text != nullptr ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

// After the same saves on each side, the two copies of KErcf hold the same rows.
void checkSameRows() {
  std::vector<std::string> canvas = rowsOf("KERCF.BTV"), plain = rowsOf(kPlainControls);
  for (std::size_t i = 0; i < canvas.size() && i < plain.size(); ++i) {
    if (canvas[i] == plain[i]) continue;
    std::cerr << "the plain save's row differs from the canvas's:\n" << canvas[i] << "\n" << plain[i] << "\n";
    std::abort();
  }
  if (canvas.size() != plain.size()) std::abort();
}

bool saved = false;  // by either side

bench::Took canvasSave() {
  saved = true;
  designer::CanvasStore& store = installation().store;
  for (std::size_t n = 1; n <= store.PF.records(); ++n) store.PF.get(n)->REPORTXPOS += 1;
  return bench::timed([&] {
    if (store.save() != designer::SaveResult::Saved) std::abort();
  });
}

bench::Took plainSave(PlainCanvas::Write write) {
  return bench::timed([write] { installation().plain->save(write); });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare(
      "SaveCanvas_500",
      {.work = "designer canvas save, 500 controls",
       .limit = "the format read, then an update of the changed columns (SET XPOS=..., _v=_v+1) of the same rows, "
                "plain, one transaction writing KErcf alone, same indexes",
       .target = {.most = 1.5, .cpu = true}},
      canvasSave, [] { return plainSave(PlainCanvas::Write::changedColumns); });
  bench::compare("SaveCanvas_500_WholeRows",
                 {.work = "designer canvas save, 500 controls (beside: whole rows)",
                  .limit = "the same rows read and written back whole, plain, one transaction writing KErcf alone",
                  .target = {}},
                 canvasSave, [] { return plainSave(PlainCanvas::Write::wholeRows); });
  int failed = bench::runAll(argc, argv);
  if (saved) checkSameRows();
  return failed;
}
