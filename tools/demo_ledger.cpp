#include "tools/demo_ledger.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/scans/pbnum_file.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "runtime/base/date_time.h"

namespace fixture {
namespace {

struct Item {
  std::string_view type;
  std::int32_t batch;
  std::string_view ref;
  std::string_view desc;
  int month, day, year;
  double amount;
  std::string_view sign;
  std::uint8_t posted;
};

// Balanced, posted batches; then one out of balance, one over the turn of the year, one whose
// batch row is missing, an item without a sign, posted items in an unposted batch and items of
// another type than their batch's.
constexpr std::array<Item, 18> items{{
    {"G", 1001, "JE-1001", "Monthly rent", 1, 15, 2024, 2400.00, "D", 1},
    {"G", 1001, "JE-1001", "Monthly rent", 1, 15, 2024, 2400.00, "C", 1},
    {"G", 1002, "JE-1002", "Carpet stock received", 2, 3, 2024, 1875.50, "D", 1},
    {"G", 1002, "JE-1002", "Carpet stock received", 2, 3, 2024, 1850.50, "C", 1},
    {"G", 1003, "JE-1003", "Year-end accrual", 12, 31, 2023, 640.00, "D", 1},
    {"G", 1003, "JE-1003", "Year-end accrual reversed", 1, 2, 2024, 640.00, "C", 1},
    {"G", 1004, "JE-1004", "Freight charges", 3, 8, 2024, 215.75, "D", 1},
    {"G", 1004, "JE-1004", "Freight charges", 3, 8, 2024, 215.75, "x", 1},
    {"P", 3001, "AP-3001", "Supplier invoice 88123", 3, 12, 2024, 930.00, "D", 0},
    {"P", 3001, "AP-3001", "Supplier invoice 88123", 3, 12, 2024, 930.00, "C", 0},
    {"S", 2001, "AR-2001", "Invoice 50211 Dunmore", 2, 20, 2024, 1299.00, "D", 1},
    {"S", 2001, "AR-2001", "Invoice 50211 Dunmore", 2, 20, 2024, 1299.00, "C", 1},
    {"S", 2002, "AR-2002", "Invoice 50230 Kelso", 3, 1, 2024, 480.00, "D", 1},
    {"S", 2002, "AR-2002", "Invoice 50230 Kelso", 3, 1, 2024, 480.00, "C", 1},
    {"T", 4001, "TR-4001", "Transfer to savings", 3, 20, 2024, 5000.00, "D", 0},
    {"T", 4001, "TR-4001", "Transfer to savings", 3, 20, 2024, 5000.00, "C", 0},
    {"T", 4002, "TR-4002", "Petty cash", 3, 22, 2024, 150.00, "D", 0},
    {"T", 4002, "TR-4002", "Petty cash", 3, 22, 2024, 150.00, "C", 0},
}};

struct Number {
  std::string_view type;
  std::int32_t num;
  std::string_view shortCode;  // type letter, blank, posted digit
  int month, day, year;
};

constexpr std::array<Number, 9> numbers{{
    {"GB", 1001, "G 1", 1, 15, 2024},
    {"GB", 1002, "G 1", 2, 3, 2024},
    {"GB", 1003, "G 1", 12, 31, 2023},
    {"GB", 1004, "G 1", 3, 8, 2024},
    {"GB", 2001, "S 1", 2, 20, 2024},
    {"GB", 2002, "S 0", 3, 1, 2024},
    {"GB", 4001, "T 0", 3, 20, 2024},
    {"GB", 4002, "G 0", 3, 22, 2024},
    {"YR", 2023, "", 1, 1, 2023},
}};

}  // namespace

void addLedger(InstallationBuilder& demo, std::string_view folder, bool batches) {
  std::vector<GLtrnRecord> transactions;
  std::vector<PBnumRecord> rows;
  if (batches) {
    for (const Item& i : items) {
      GLtrnRecord& r = transactions.emplace_back();
      r.SYSID = static_cast<std::int32_t>(transactions.size());
      r.TYPE = i.type;
      r.BATCH = i.batch;
      r.REF = i.ref;
      r.DESC = i.desc;
      r.DATE = rt::dateOf(i.month, i.day, i.year);
      r.AMT = i.amount;
      r.SIGN = i.sign;
      r.POSTED = i.posted;
    }
    for (const Number& n : numbers) {
      PBnumRecord& r = rows.emplace_back();
      r.SYSID = static_cast<std::int32_t>(rows.size());
      r.TYPE = n.type;
      r.NUM = n.num;
      r.SHORT = n.shortCode;
      r.DATE1 = rt::dateOf(n.month, n.day, n.year);
    }
    PBnumRecord& year2024 = rows.emplace_back();
    year2024.SYSID = static_cast<std::int32_t>(rows.size());
    year2024.TYPE = "YR";
    year2024.NUM = 2024;
    year2024.DATE1 = rt::dateOf(1, 1, 2024);
  }
  const std::string at = std::string(folder) + "\\";
  demo.table<GLaccRecord>(GLaccDecl, at + "GLacc.BTV")
      .table<GLbalRecord>(GLbalDecl, at + "GLbal.BTV")
      .table(GLtrnDecl, at + "GLtrn.BTV", std::span<const GLtrnRecord>(transactions))
      .table(ledger::PBnumCompanyDecl, at + "PBNUM.BTV", std::span<const PBnumRecord>(rows));
}

}  // namespace fixture
