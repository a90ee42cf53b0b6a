// A conversion run of `merlu` (silent, from its command line) whose one table, the stand-in of the
// tests, holds 1,000,000 records in its old layout, against a plain SQLite INSERT ... SELECT of the
// same records into an empty file of the current layout, in the same run (counter "ratio": the
// run's time over the plain copy's). The stand-in redraws its progress every 10 records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "tests/conversion/conversion_test_support.h"
#include "tests/conversion/stand_in_converter.h"

namespace {

using namespace rt::ui;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 1000000;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The installation with company C1, its old StandIn file and a pristine copy of it.
struct Installation {
  shelltest::Installation suite;
  std::filesystem::path folder = suite.folder() / "DATA/C1";

  Installation() {
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    convtest::converterInstallation(suite.build(), std::span<const LocationRecord>(&company, 1));
    std::vector<StandIn_1Record> rows(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      rows[static_cast<std::size_t>(i)].SYSID = i + 1;
      rows[static_cast<std::size_t>(i)].CODE = "C" + std::to_string(i + 1);
      rows[static_cast<std::size_t>(i)].NAME = "Name of record " + std::to_string(i + 1);
    }
    rt::TableDecl old = StandIn_1Decl;
    old.nameVariable = nullptr;
    suite.build().table(old, "DATA\\C1\\STANDIN.ORIG", std::span<const StandIn_1Record>(rows));
  }
  void restoreOldFile() const {
    std::filesystem::copy_file(folder / "STANDIN.ORIG", folder / "STANDIN.BTV",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

double convertWithMerlu(const Installation& installation) {
  installation.restoreOldFile();
  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  conv::conversionPlan() = convtest::standInPlan();
  auto start = Clock::now();
  Headless ui(convtest::merlu(), std::chrono::minutes(10));
  double took = seconds(start);
  if (!ui.ended() || conv::ExitStatus != 0) std::abort();
  return took;
}

double insertSelect(const Installation& installation) {
  std::string target = (installation.folder / "PLAIN.BTV").string();
  {
    rt::TableDecl decl = StandInDecl;
    decl.nameVariable = nullptr;
    decl.file = target;
    StandInRecord record;
    rt::Table table(decl, record);
    table.create();
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string attach = "ATTACH '" + (installation.folder / "STANDIN.ORIG").string() + "' AS old";
  auto start = Clock::now();
  sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
  int rc = sqlite3_exec(db,
                        "INSERT INTO records(\"SYSID\",\"CODE\",\"NAME\",\"ACTIVE\") "
                        "SELECT \"SYSID\",\"CODE\",\"NAME\",1 FROM old.records",
                        nullptr, nullptr, nullptr);
  double took = seconds(start);
  sqlite3_close(db);
  if (rc != SQLITE_OK) std::abort();
  return took;
}

void ConvertFilesAgainstInsertSelect(benchmark::State& state) {
  Installation installation;
  double run = 0, plain = 0;
  for (auto _ : state) {
    double took = convertWithMerlu(installation);
    run += took;
    plain += insertSelect(installation);
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = run / plain;
}
BENCHMARK(ConvertFilesAgainstInsertSelect)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
