// A conversion run of `merlu` (silent, from its command line) whose one table, the stand-in of the
// tests, holds 1,000,000 records in its old layout, against a plain SQLite INSERT ... SELECT of the
// same records into an empty file of the current layout, alternated in the same run. The stand-in
// redraws its progress every 10 records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/converter_company.h"
#include "tests/conversion/stand_in_converter.h"

namespace {

constexpr int kRecords = 1000000;

// Company C1 with a pristine old StandIn file, "STANDIN.ORIG".
struct Installation : bench::ConverterCompany {
  Installation() {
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
};

const Installation& installation() {
  static Installation made;
  return made;
}

bench::Took convertWithMerlu() {
  installation().restore("STANDIN.ORIG", "STANDIN.BTV");
  return bench::convertSilently([] { conv::conversionPlan() = convtest::standInPlan(); });
}

bench::Took insertSelect() {
  std::string target = (installation().folder / "PLAIN.BTV").string();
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
  std::string attach = "ATTACH '" + (installation().folder / "STANDIN.ORIG").string() + "' AS old";
  int rc = SQLITE_OK;
  bench::Took took = bench::timed([&] {
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    rc = sqlite3_exec(db,
                      "INSERT INTO records(\"SYSID\",\"CODE\",\"NAME\",\"ACTIVE\") "
                      "SELECT \"SYSID\",\"CODE\",\"NAME\",1 FROM old.records",
                      nullptr, nullptr, nullptr);
  });
  sqlite3_close(db);
  if (rc != SQLITE_OK) std::abort();
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("ConvertFiles_StandIn_1M",
                 {.work = "conversion run of one 1M-record table (the stand-in)",
                  .limit = "plain INSERT ... SELECT of the same records",
                  .target = {}},
                 convertWithMerlu, insertSelect);
  return bench::runAll(argc, argv);
}
