// The order master's conversion from old set 1 (`ConvertPBoomSet1`) in a conversion run of
// `merlu` (silent, the progress window on the headless front) over 1,000,000 records, against a
// plain SQLite INSERT ... SELECT of the same records into an empty file of the current layout, in
// alternated in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/converter_company.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/pboom_table.h"

namespace {

constexpr int kRecords = 1000000;

// Company C1 with a pristine old PBoom file, "PBOOM.ORIG".
struct Installation : bench::ConverterCompany {
  Installation() {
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
};

const Installation& installation() {
  static Installation made;
  return made;
}

bench::Took convertWithMerlu() {
  installation().restore("PBOOM.ORIG", "PBOOM.BTV");
  return bench::convertSilently([] {
    conv::registerConversions();
    conv::conversionPlan().checkAllFiles = [] {
      conv::ConversionStatus("PBoom") = "OLD";
      return std::uint8_t{0};
    };
  });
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

bench::Took insertSelect() {
  std::string target = (installation().folder / "PLAIN.BTV").string();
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
  std::string attach = "ATTACH '" + (installation().folder / "PBOOM.ORIG").string() + "' AS old";
  std::string columns = sharedColumns();
  std::string copy = "INSERT INTO records(" + columns + ") SELECT " + columns + " FROM old.records";
  int rc = SQLITE_OK;
  bench::Took took = bench::timed([&] {
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    rc = sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr);
  });
  sqlite3_close(db);
  if (rc != SQLITE_OK) std::abort();
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare("ConvertPBoomSet1_1M",
                 {.work = "PBoom conversion from set 1, 1M records",
                  .limit = "plain INSERT ... SELECT of the same records",
                  .target = {}},
                 convertWithMerlu, insertSelect);
  return bench::runAll(argc, argv);
}
