// The cost of the bank register's voucher link: `merlu` (silent, from its command line) converts
// 1,000,000 `BKrec` records of old set 2, half of them cheques that pay a voucher, each looked up
// among 1,000,000 `PBatm` payments and then among the payments' items in `PBiit`; and, in the same
// run, the same count of records from set 7, which looks nothing up (counter "ratio": set 2's time
// over set 7's). The look-ups by key keep the ratio small whatever the companions' size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbiit_table.h"
#include "tests/conversion/conversion_test_support.h"

namespace {

using namespace rt::ui;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 1000000;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// "Chq#000042" and the like: a prefix and a number of six digits.
std::string numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%06d", prefix, number);
  return text;
}

// The installation with company C1: the payments and their items in their current layouts, and
// pristine old files of sets 2 and 7 beside the table file.
struct Installation {
  shelltest::Installation suite;
  std::filesystem::path folder = suite.folder() / "DATA/C1";

  Installation() {
    const LocationRecord company = fixture::company("C1", "Demo Company", "O:\\DATA\\C1");
    convtest::converterInstallation(suite.build(), std::span<const LocationRecord>(&company, 1));
    writeCompanions();
    writeSet2();
    writeSet7();
  }

  // Payment n (1 to 1,000,000) is voucher n of n.00 paid by cheque n; the first half have their
  // credit item.
  void writeCompanions() {
    std::vector<PBatmRecord> payments(kRecords);
    std::vector<PBiitRecord> items(kRecords / 2);
    for (int n = 1; n <= kRecords; ++n) {
      PBatmRecord& payment = payments[static_cast<std::size_t>(n - 1)];
      payment.SYSID = n;
      payment.PBS_C1 = "S";
      payment.N_N = n;
      payment.N_C = "Pmt";
      payment.TYPE = "P";
      payment.AMT = n;
      payment.REF = numbered("Chq#", n);
      payment.ECM_CODE = "ACME";
      payment.DESC = "Voucher " + std::to_string(n);
      if (n > kRecords / 2) continue;
      PBiitRecord& item = items[static_cast<std::size_t>(n - 1)];
      item.SYSID = n;
      item.ATM_SYSID = n;
      item.TRAIL = 1;
      item.TYPE = "C";
      item.DESC = payment.DESC.view();
    }
    suite.build().table(PBatmDecl, "DATA\\C1\\PBATM.BTV", std::span<const PBatmRecord>(payments));
    suite.build().table(PBiitDecl, "DATA\\C1\\PBIIT.BTV", std::span<const PBiitRecord>(items));
  }

  // Every even record a cheque paying the next voucher, every odd one a transfer.
  template <class Record>
  static void fill(Record& record, int i) {
    record.BKM_SYSID = 1 + i % 3;
    record.GLT_SYSID = i;
    record.DATE = 80000 + i % 700;
    record.WHO = "ACME";
    if (i % 2 == 0) {
      int voucher = i / 2 + 1;
      record.TYPE = "RS";
      record.REF = numbered("Chq#", voucher);
      record.DESC = numbered("Payment vch# ", voucher);
      record.AMT = -voucher;
    } else {
      record.TYPE = "OD";
      record.REF = "XFER " + std::to_string(i);
      record.DESC = "Transfer";
      record.AMT = i;
    }
  }

  void writeSet2() {
    std::vector<BKrec_2Record> rows(kRecords);
    for (int i = 0; i < kRecords; ++i) fill(rows[static_cast<std::size_t>(i)], i);
    suite.build().table(BKrec_2Decl, "DATA\\C1\\BKREC.SET2", std::span<const BKrec_2Record>(rows));
  }
  void writeSet7() {
    std::vector<BKrec_7Record> rows(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      fill(rows[static_cast<std::size_t>(i)], i);
      rows[static_cast<std::size_t>(i)].SYSID = i + 1;
    }
    suite.build().table(BKrec_7Decl, "DATA\\C1\\BKREC.SET7", std::span<const BKrec_7Record>(rows));
  }
};

// One silent run of `merlu` converting BKrec from the old file `pristine` in old set `status`.
double convertWithMerlu(const Installation& installation, const char* pristine, const char* status) {
  std::filesystem::copy_file(installation.folder / pristine, installation.folder / "BKREC.BTV",
                             std::filesystem::copy_options::overwrite_existing);
  convtest::resetConverter({"C1", "EXIT", "SILENT"});
  conv::registerConversions();
  conv::conversionPlan().checkAllFiles = [status] {
    conv::ConversionStatus("BKrec") = status;
    return std::uint8_t{0};
  };
  auto start = Clock::now();
  Headless ui(convtest::merlu(), std::chrono::minutes(30));
  double took = seconds(start);
  if (!ui.ended() || conv::ExitStatus != 0) std::abort();
  return took;
}

void ConvertBKrecSet2AgainstSet7(benchmark::State& state) {
  Installation installation;
  double linked = 0, plain = 0;
  for (auto _ : state) {
    double took = convertWithMerlu(installation, "BKREC.SET2", "OLD_2");
    linked += took;
    plain += convertWithMerlu(installation, "BKREC.SET7", "OLD_7");
    state.SetIterationTime(took);
  }
  state.counters["ratio"] = linked / plain;
}
BENCHMARK(ConvertBKrecSet2AgainstSet7)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
