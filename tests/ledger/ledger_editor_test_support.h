// Helpers for the ledger editor's tests: records of the four ledger tables made in one line, a
// scratch installation holding the tables, and what a table holds on disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/tables/pblnk_table.h"
#include "runtime/base/text.h"
#include "runtime/ui/headless.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/stored_records.h"

namespace ledgertest {

inline GLaccRecord account(std::int32_t id, std::string_view num1, std::string_view num2 = {},
                           std::string_view title = {}) {
  GLaccRecord record;
  record.SYSID = id;
  record.ACTIVE = 1;
  record.NUM1 = num1;
  record.NUM2 = num2;
  record.TITLE = title;
  return record;
}

inline GLbalRecord balance(std::int32_t account, std::string_view year, double open = 0) {
  GLbalRecord record;
  record.GLA_SYSID = account;
  record.YEAR = year;
  record.OPEN = open;
  return record;
}

inline GLtrnRecord transaction(std::int32_t id, std::uint8_t posted, std::int32_t account, std::string_view type = "G",
                               std::int32_t batch = 1) {
  GLtrnRecord record;
  record.SYSID = id;
  record.POSTED = posted;
  record.GLA_SYSID = account;
  record.TYPE = type;
  record.BATCH = batch;
  return record;
}

// A scratch installation, the current directory while it lives, holding the four ledger tables
// with the given records.
class LedgerTables {
 public:
  explicit LedgerTables(std::span<const GLaccRecord> accounts = {}, std::span<const GLbalRecord> balances = {},
                        std::span<const GLtrnRecord> transactions = {}, std::span<const PBlnkRecord> links = {}) {
    installation_.build()
        .table(GLaccDecl, "GLacc.BTV", accounts)
        .table(GLbalDecl, "GLbal.BTV", balances)
        .table(GLtrnDecl, "GLtrn.BTV", transactions)
        .table(PBlnkDecl, "PBlnk.BTV", links);
  }
  fixture::InstallationBuilder& build() { return installation_.build(); }
  const std::filesystem::path& folder() const { return installation_.folder(); }

 private:
  shelltest::Installation installation_;
};

inline std::vector<GLaccRecord> storedAccounts() { return fixture::stored<GLaccRecord>(GLaccDecl, GLA_K__); }
inline std::vector<GLbalRecord> storedBalances() { return fixture::stored<GLbalRecord>(GLbalDecl, GLB_K_GLA); }
inline std::vector<GLtrnRecord> storedTransactions() { return fixture::stored<GLtrnRecord>(GLtrnDecl, GLT_K__); }
inline std::vector<PBlnkRecord> storedLinks() { return fixture::stored<PBlnkRecord>(PBlnkDecl, PBL_K__); }

// The trimmed cell `column` of the highlighted row of a list.
inline std::string highlighted(const rt::ui::HeadlessWindow& w, std::string_view list, std::size_t column = 0) {
  int row = w.choice(list);
  auto rows = w.rows(list);
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  return std::string(rt::trim(rows[static_cast<std::size_t>(row - 1)][column]));
}

}  // namespace ledgertest
