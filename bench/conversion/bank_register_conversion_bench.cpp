// The cost of the bank register's voucher link: `merlu` (silent, from its command line) converts
// 1,000,000 `BKrec` records of old set 2, half of them cheques that pay a voucher, each looked up
// among 1,000,000 `PBatm` payments and then among the payments' items in `PBiit`; and, in the same
// run, alternated, the same count of records from set 7, which looks nothing up. The look-ups by
// key keep the ratio small whatever the companions' size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/converter_company.h"
#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbiit_table.h"

namespace {

constexpr int kRecords = 1000000;

// "Chq#000042" and the like: a prefix and a number of six digits.
std::string numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%06d", prefix, number);
  return text;
}

// Company C1: the payments and their items in their current layouts, and pristine old files of
// sets 2 and 7 ("BKREC.SET2", "BKREC.SET7").
struct Installation : bench::ConverterCompany {
  Installation() {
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

const Installation& installation() {
  static Installation made;
  return made;
}

// One silent run of `merlu` converting BKrec from the old file `pristine` in old set `status`.
bench::Took convertWithMerlu(const char* pristine, const char* status) {
  installation().restore(pristine, "BKREC.BTV");
  return bench::convertSilently([status] {
    conv::registerConversions();
    conv::conversionPlan().checkAllFiles = [status] {
      conv::ConversionStatus("BKrec") = status;
      return std::uint8_t{0};
    };
  });
}

}  // namespace

int main(int argc, char** argv) {
  bench::compare(
      "ConvertBKrecSet2_1M",
      {.work = "BKrec conversion from set 2 (voucher look-ups), 1M records",
       .limit = "the same count from set 7, which looks nothing up",
       .target = {}},
      [] { return convertWithMerlu("BKREC.SET2", "OLD_2"); }, [] { return convertWithMerlu("BKREC.SET7", "OLD_7"); });
  return bench::runAll(argc, argv);
}
