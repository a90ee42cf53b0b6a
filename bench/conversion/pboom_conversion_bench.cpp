// The order master's conversion from old set 1 (`ConvertPBoomSet1`) in a conversion run of
// `merlu` (silent, the progress window on the headless front) over 1,000,000 records, against a
// plain SQLite INSERT ... SELECT of the same records into an empty file of the current layout, in
// the same run (counter "ratio": the conversion's time over the plain copy's).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/pboom_table.h"
#include "tests/conversion/conversion_test_support.h"

namespace {

using namespace rt::ui;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 1000000;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The installation with company C1, its old PBoom file and a pristine copy of it.
struct Installation {
  shelltest::Installation suite;
  std::filesystem::path folder = suite.folder() / "DATA/C1";

  Installation() {
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    convtest::converterInstallation(suite.build(), std::span<const LocationRecord>(&company, 1));
    std::vector<PBoom_1Record> rows(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      PBoom_1Record& row = rows[static_cast<std::size_t>(i)];
      row.SYSID = i + 1;
      row.NUM = i + 1;
      row.TYPE = i % 2 == 0 ? "O" : "I";
      row.ECM_SYSID = i % 5000;
      row.FOB = "Delivery " + std::to_string(i);
      row.ORDER = "ORD" + std::to_string(i);
      row.AMT = i * 1.25;
      row.TAX_AREA = "NY";
    }
    rt::TableDecl old = PBoom_1Decl;
    suite.build().table(old, "DATA\\C1\\PBOOM.ORIG", std::span<const PBoom_1Record>(rows));
  }
  void restoreOldFile() const {
    std::filesystem::copy_file(folder / "PBOOM.ORIG", folder / "PBOOM.BTV",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

double convertWithMerlu(const Installation& installation) {
  installation.restoreOldFile();
  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  conv::registerConversions();
  conv::conversionPlan().checkAllFiles = [] {
    conv::ConversionStatus("PBoom") = "OLD";
    return std::uint8_t{0};
  };
  auto start = Clock::now();
  Headless ui(convtest::merlu(), std::chrono::minutes(10));
  double took = seconds(start);
  if (!ui.ended() || conv::ExitStatus != 0) std::abort();
  return took;
}

// The columns set 1 and the current layout share, quoted and separated by commas.
std::string sharedColumns() {
  std::string columns;
  for (const rt::FieldInfo& field : PBoom_1RecordLayout.fields) {
    if (PBoomRecordLayout.find(field.name) == nullptr) continue;
    if (!columns.empty()) columns += ",";
    columns += "\"" + std::string(field.name) + "\"";
  }
  return columns;
}

double insertSelect(const Installation& installation) {
  std::string target = (installation.folder / "PLAIN.BTV").string();
  {
    rt::TableDecl decl = PBoomDecl;
    decl.nameVariable = nullptr;
    decl.file = target;
    PBoomRecord record;
    rt::Table table(decl, record);
    table.create();
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string attach = "ATTACH '" + (installation.folder / "PBOOM.ORIG").string() + "' AS old";
  std::string columns = sharedColumns();
  std::string copy = "INSERT INTO records(" + columns + ") SELECT " + columns + " FROM old.records";
  auto start = Clock::now();
  sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
  int rc = sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr);
  double took = seconds(start);
  sqlite3_close(db);
  if (rc != SQLITE_OK) std::abort();
  return took;
}

void ConvertPBoomSet1AgainstInsertSelect(benchmark::State& state) {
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
BENCHMARK(ConvertPBoomSet1AgainstInsertSelect)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
