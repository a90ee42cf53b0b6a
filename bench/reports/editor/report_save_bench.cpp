// The editor's save of a report of 500 new controls (header, deletions, numbering, parents and the
// final write, in its one transaction over both files) against the same writes done by plain
// SQLite on copies of the same files with the same indexes: the header's margins set, and the 500
// rows the save stored inserted into the empty copy of KErcf, in one transaction over both files
// (the copy of KErdf attached to the connection of KErcf's, one COMMIT), with the statements
// prepared outside the timing. Alternated in the same run, in a scratch folder removed when the
// program ends.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/editor/report_saving.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;

// A scratch folder, the current directory while the program runs, with an empty KErcf and one
// header, and copies of both for the plain way ("PLAIN.BTV", "PLAIN_HEADER.BTV").
void makeInstallation() {
  static fixture::ScratchFolder folder;
  static bool made = false;
  if (made) return;
  KErdfRecord header;
  header.SysID = 5;
  fixture::InstallationBuilder(folder.path())
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&header, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>{});
  std::filesystem::copy_file(folder.path() / "KERCF.BTV", folder.path() / "PLAIN.BTV");
  std::filesystem::copy_file(folder.path() / "KERDF.BTV", folder.path() / "PLAIN_HEADER.BTV");
  made = true;
}

// A report of a body and its 499 fields, none stored yet.
editor::PageModel newReport() {
  editor::PageModel model;
  model.reportId = 5;
  for (int i = 1; i <= kControls; ++i) {
    editor::RqEntry entry;
    entry.CHILDID = i;
    entry.PARENTID = 1;  // the body, and every field under it
    entry.RECORD.Level = i == 1 ? "B" : "F";
    entry.RECORD.FieldName = "Field " + std::to_string(i);
    entry.RECORD.XPOS = i;
    entry.RECORD.PAGETYPE = "1FIL";
    model.RQ.add(entry);
  }
  return model;
}

void emptyControls() {
  KErcf.stream();
  KErcf.set(RCF_K__);
  for (KErcf.next(); rt::errorCode() == 0; KErcf.next()) KErcf.erase();
  KErcf.flush();
}

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
  return statement;
}

// The rows of a table file but their row ids, column by column, and the insert that writes them.
struct StoredRows {
  std::vector<std::vector<sqlite3_value*>> rows;
  std::string insert;

  explicit StoredRows(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string columns, marks;
    sqlite3_stmt* info = prepared(db, "SELECT name FROM pragma_table_info('records') WHERE name != '_id'");
    while (sqlite3_step(info) == SQLITE_ROW) {
      columns += std::string(columns.empty() ? "" : ",") + "\"" +
                 reinterpret_cast<const char*>(sqlite3_column_text(info, 0)) + "\"";
      marks += marks.empty() ? "?" : ",?";
    }
    sqlite3_finalize(info);
    insert = "INSERT INTO main.records(" + columns + ") VALUES(" + marks + ")";
    sqlite3_stmt* select = prepared(db, "SELECT " + columns + " FROM records ORDER BY _id");
    while (sqlite3_step(select) == SQLITE_ROW) {
      std::vector<sqlite3_value*>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(select); ++c)
        row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
};

bench::Took editorSave() {
  makeInstallation();
  KErdf.open();
  KErcf.open();
  emptyControls();
  editor::PageModel model = newReport();
  RDF.SysID = model.reportId;  // the header as the editor read it: the save writes that record
  KErdf.get(RDF_K__);
  if (rt::errorCode() != 0) std::abort();
  model.reportStored = KErdf.position();
  bench::Took took = bench::timed([&] {
    if (editor::saveReport(model).outcome != editor::SaveResult::Saved) std::abort();
  });
  KErcf.close();
  KErdf.close();
  return took;
}

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// The save done the plain way on copies of the two files: the header's margins set, and the rows
// of the editor's first save inserted into the empty copy of KErcf, in one transaction over both
// files.
bench::Took plainSave() {
  static StoredRows saved = [] {
    editorSave();
    return StoredRows("KERCF.BTV");
  }();
  if (saved.rows.size() != kControls) std::abort();
  sqlite3* db = nullptr;
  sqlite3_open_v2("PLAIN.BTV", &db, SQLITE_OPEN_READWRITE, nullptr);
  exec(db, "ATTACH 'PLAIN_HEADER.BTV' AS headers");
  exec(db, "DELETE FROM main.records");
  sqlite3_stmt* margins =
      prepared(db,
               "UPDATE headers.records SET \"TOPMARGIN\"=?1, \"BOTTOMMARGIN\"=?2, \"LEFTMARGIN\"=?3, "
               "\"RIGHTMARGIN\"=?4, _v=_v+1 WHERE \"SysID\"=?5");
  sqlite3_stmt* insert = prepared(db, saved.insert);
  const editor::PageModel model = newReport();
  bench::Took took = bench::timed([&] {
    exec(db, "BEGIN IMMEDIATE");
    const auto& page = model.XPAGE.C;
    for (int i = 0; int margin : {page.MARGINT, page.MARGINB, page.MARGINL, page.MARGINR})
      sqlite3_bind_int(margins, ++i, margin);
    sqlite3_bind_int(margins, 5, model.reportId);
    if (sqlite3_step(margins) != SQLITE_DONE || sqlite3_changes(db) != 1) std::abort();
    sqlite3_reset(margins);
    for (const std::vector<sqlite3_value*>& row : saved.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(insert, static_cast<int>(c + 1), row[c]);
      if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
      sqlite3_reset(insert);
    }
    exec(db, "COMMIT");
  });
  sqlite3_finalize(margins);
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("EditorSave_500",
                 {.work = "editor save, 500 controls",
                  .limit = "the same header update and inserts, plain, one transaction over KErdf and KErcf, same "
                           "indexes",
                  .target = {.most = 1.5, .cpu = true}},
                 editorSave, plainSave);
  return bench::runAll(argc, argv);
}
