// A company folder with ledger transactions and batch and year rows, and the batch integrity
// reports run on it as the GL Scans window runs them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/scans/batch_integrity_report.h"
#include "ledger/scans/pbnum_file.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/date_time.h"
#include "runtime/ui/headless.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace scanstest {

// An item of a batch: sign "D" or "C" (anything else: no sign), dated m/d/y.
inline GLtrnRecord item(std::string_view type, std::int32_t batch, std::string_view sign, double amount, rt::Date date,
                        std::string_view ref = "R1", std::uint8_t posted = 0) {
  static std::int32_t sysid = 0;
  GLtrnRecord r{};
  r.SYSID = ++sysid;
  r.TYPE = type;
  r.BATCH = batch;
  r.SIGN = sign;
  r.AMT = amount;
  r.DATE = date;
  r.REF = ref;
  r.POSTED = posted;
  return r;
}

// The batch row of a batch: its type letter and posted digit ("G 0"), its date.
inline PBnumRecord batchRow(std::int32_t number, std::string_view code, rt::Date date) {
  static std::int32_t sysid = 0;
  PBnumRecord r{};
  r.SYSID = ++sysid;
  r.TYPE = "GB";
  r.NUM = number;
  r.SHORT = code;
  r.DATE1 = date;
  return r;
}

inline PBnumRecord yearRow(int year) {
  PBnumRecord r = batchRow(year, "", rt::dateOf(1, 1, year));
  r.TYPE = "YR";
  return r;
}

// The four tables the reports open, in the installation's folder `at` (a Windows path).
inline void companyTables(fixture::InstallationBuilder& build, const std::string& at,
                          const std::vector<GLtrnRecord>& items, const std::vector<PBnumRecord>& numbers) {
  build.table<GLaccRecord>(GLaccDecl, at + "GLacc.BTV", {});
  build.table<GLbalRecord>(GLbalDecl, at + "GLbal.BTV", {});
  build.table<GLtrnRecord>(GLtrnDecl, at + "GLtrn.BTV", items);
  build.table<PBnumRecord>(ledger::PBnumCompanyDecl, at + "PBNUM.BTV", numbers);
}
// The same in a folder of their own.
inline void companyTables(const std::filesystem::path& folder, const std::vector<GLtrnRecord>& items,
                          const std::vector<PBnumRecord>& numbers) {
  fixture::InstallationBuilder build(folder);
  companyTables(build, "", items, numbers);
}

// The warning lines of a report: the texts between its page header and its page footer.
inline std::vector<std::string> warningLines(const rt::ui::PrintDocument& report) {
  std::vector<std::string> lines;
  for (const rt::ui::PrintPage& page : report.pages) {
    for (const rt::ui::PageItem& placed : page.items) {
      if (placed.kind == rt::ui::PageItemKind::Text && placed.at.y >= 500 + 650 && placed.at.y < 8500 - 500 - 300) {
        lines.push_back(placed.text);
      }
    }
  }
  return lines;
}

// A report run on its own thread, as the GL Scans window calls it.
struct ReportRun {
  std::int32_t response = 0;
  std::function<void()> program(std::function<void()> report) {
    return [this, report = std::move(report)] {
      report();
      response = GlobalResponse;
    };
  }
};

}  // namespace scanstest
