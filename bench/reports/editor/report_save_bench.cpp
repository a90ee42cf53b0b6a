// The editor's save of a report of 500 new controls (header, deletions, numbering, parents and the
// final write, in its one transaction) against a plain SQLite transaction inserting the same 500
// rows into a table of the same columns, in the same run. Printed as the ratio of the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "reports/editor/report_saving.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "runtime/data/errors.h"
#include "tools/fixture/installation_builder.h"

namespace {

constexpr int kControls = 500;

// A scratch folder, the current directory from then on, with an empty KErcf and one header.
void makeInstallation() {
  static bool made = false;
  if (made) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "editor_bench_XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  KErdfRecord header;
  header.SysID = 5;
  fixture::InstallationBuilder(folder)
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&header, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>{});
  std::filesystem::current_path(folder);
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

void EditorSave(benchmark::State& state) {
  makeInstallation();
  KErdf.open();
  KErcf.open();
  for (auto _ : state) {
    state.PauseTiming();
    emptyControls();
    editor::PageModel model = newReport();
    state.ResumeTiming();
    if (editor::saveReport(model).outcome != editor::SaveResult::Saved) state.SkipWithError("the save failed");
  }
  KErcf.close();
  KErdf.close();
}

// The same rows written by plain SQLite in one transaction: one prepared insert per row.
void PlainSqlite(benchmark::State& state) {
  makeInstallation();
  sqlite3* db = nullptr;
  sqlite3_open("plain.db", &db);
  std::string columns;
  std::string marks;
  for (const rt::FieldInfo& field : KErcfRecordLayout.fields) {
    columns += (columns.empty() ? "" : ", ") + std::string(field.name);
    marks += marks.empty() ? "?" : ", ?";
  }
  sqlite3_exec(db, ("CREATE TABLE IF NOT EXISTS records (" + columns + ")").c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO records VALUES (" + marks + ")").c_str(), -1, &insert, nullptr);
  std::size_t fieldCount = KErcfRecordLayout.fields.size();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(db, "DELETE FROM records", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= kControls; ++i) {
      std::string name = "Field " + std::to_string(i);
      for (std::size_t c = 1; c <= fieldCount; ++c) sqlite3_bind_int(insert, static_cast<int>(c), i);
      sqlite3_bind_text(insert, 7, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// Prints, after the usual report, the save's median over the plain transaction's.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (medians_.count("EditorSave") && medians_.count("PlainSqlite")) {
      std::cout << "save of " << kControls << " controls: median " << medians_["EditorSave"] << " ms, plain SQLite "
                << medians_["PlainSqlite"] << " ms, ratio " << medians_["EditorSave"] / medians_["PlainSqlite"]
                << " (at most 5)\n";
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (auto* bench : {benchmark::RegisterBenchmark("EditorSave", EditorSave),
                      benchmark::RegisterBenchmark("PlainSqlite", PlainSqlite)}) {
    bench->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
