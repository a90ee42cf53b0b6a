/*
 * Fills the tables of one company's ledger from constant arrays and simple arithmetic, so every
 * run gives the same rows. addLedger gathers rows in vectors, lets the helpers add theirs, and
 * hands the vectors to the installation builder table by table. The tables refer to each other by
 * plain numbers: an account's SYSID is its place in accountRows counted from 1, and balances,
 * links and transactions carry it. Other ids often come from a vector's size after a row is added,
 * so the order in which rows are added decides them.
 */
#include "tools/demo_ledger.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/scans/name_files.h"
#include "ledger/scans/pbnum_file.h"
#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/tables/pblnk_table.h"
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

// One PBnum row: with type "GB" num is a batch number, with "YR" a year. Only the number ties a
// batch row to its items, so a change to a batch belongs in both arrays.
struct Number {
  std::string_view type;
  std::int32_t num;
  std::string_view shortCode;  // type letter, blank, posted digit
  int month, day, year;
};

// The mismatches with the items are wanted: 3001 has items but no row here, 2002 ends in 0 over
// items with posted 1, and 4002 says "G" where its items say "T".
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

// The names of the ledger: suppliers (name type "S") and customers ("D"), each with its address.
struct Name {
  std::string_view type, code, name, add1, city, state, zip, area, phone, fax;
};

// The place in the array gives the ids in addNames, so a name put in the middle renumbers those
// after it. CARPETCO and UNDERLAY are also the codes that addCodedEntries puts on its entries.
constexpr std::array<Name, 5> names{{
    {"S", "CARPETCO", "Carpet Co Mills", "12 Loom Street", "Dalton", "GA", "30720", "706", "5550142", "5550143"},
    {"S", "UNDERLAY", "Underlay Supplies Ltd", "4 Felt Road", "Calhoun", "GA", "30701", "706", "5550188", ""},
    {"S", "VINYLPRO", "Vinyl Pro Distributors", "", "", "", "", "", "", ""},
    {"D", "DUNMORE", "Dunmore Interiors", "88 High Street", "Kelso", "WA", "98626", "360", "5550101", ""},
    {"D", "KELSO", "Kelso Hotel", "1 River Walk", "Kelso", "WA", "98626", "", "", ""},
}};

// `PBegl`, `PBeam` and `PBatm` of the names: one address and one account transaction each.
void addNames(InstallationBuilder& demo, const std::string& at) {
  std::vector<PBeglRecord> codes;
  std::vector<PBeamRecord> addresses;
  std::vector<PBatmRecord> transactions;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Name& n = names[i];
    // Counts from 1. For CARPETCO the code and the transaction get SYSID 1 and the address 201,
    // and all three share ECM_SYSID 101, which joins them.
    auto id = static_cast<std::int32_t>(i + 1);
    PBeglRecord& code = codes.emplace_back();
    code.SYSID = id;
    code.ACTIVE = 1;
    code.ECM_SYSID = 100 + id;
    code.PBS_C1 = n.type;
    code.CODE = n.code;
    PBeamRecord& address = addresses.emplace_back();
    address.SYSID = 200 + id;
    address.ACTIVE = 1;
    address.ECM_SYSID = code.ECM_SYSID;
    address.TYPE = "M";
    address.CODE = n.code;
    address.NAME = n.name;
    address.ADD1 = n.add1;
    address.CITY = n.city;
    address.STATE = n.state;
    address.ZIP = n.zip;
    // The area code decides, not the address: KELSO has a street and a zip but no area, so its
    // COUNTRY stays empty.
    address.COUNTRY = n.area.empty() ? "" : "1";
    address.PH_A = n.area;
    address.PH_N = n.phone;
    address.FX_A = n.fax.empty() ? "" : n.area;
    address.FX_N = n.fax;
    PBatmRecord& entry = transactions.emplace_back();
    entry.SYSID = id;
    entry.PBS_C1 = n.type;
    entry.ECM_SYSID = code.ECM_SYSID;
    entry.ECM_CODE = n.code;
    entry.N_N = 5000 + id;
    entry.REF = "INV" + std::to_string(5000 + id);
    entry.DATE = rt::dateOf(3, 1, 2024);
    entry.DESC = "Opening invoice";
    entry.AMT = 100.0 * id;
    entry.BAL = entry.AMT;
  }
  demo.table(ledger::PBeglCompanyDecl, at + "PBEGL.BTV", std::span<const PBeglRecord>(codes))
      .table(ledger::PBeamCompanyDecl, at + "PBEAM.BTV", std::span<const PBeamRecord>(addresses))
      .table(ledger::PBatmCompanyDecl, at + "PBATM.BTV", std::span<const PBatmRecord>(transactions));
}

// Supplier entries on "Sales Tax Payable" (2100, SYSID 9) coded by supplier, each batch balanced
// against "Trade Creditors" (2000, SYSID 8): the supplier CARPETCO's entries on 2100 do not balance.
void addCodedEntries(std::vector<GLtrnRecord>& transactions, std::vector<PBnumRecord>& rows) {
  // Holds the amounts on 2100 alone. The side on 2000 is worked out from them, so a batch added
  // here comes out balanced without more data.
  struct Coded {
    std::int32_t batch;
    std::string_view code;
    double debit2100, credit2100;
  };
  constexpr std::array<Coded, 3> coded{
      {{1005, "CARPETCO", 412.50, 0}, {1006, "UNDERLAY", 96.00, 96.00}, {1007, "CARPETCO", 0, 200.00}}};
  for (const Coded& c : coded) {
    // SYSID is the size after the row is added, so numbering carries on from what the vector
    // already holds: after the 18 items, the first entry here is 19.
    auto add = [&](std::int32_t account, std::string_view sign, double amount) {
      GLtrnRecord& r = transactions.emplace_back();
      r.SYSID = static_cast<std::int32_t>(transactions.size());
      r.GLA_SYSID = account;
      r.TYPE = "G";
      r.BATCH = c.batch;
      r.REF = "JE-" + std::to_string(c.batch);
      r.DESC = "Supplier tax";
      r.CODE = c.code;
      r.DATE = rt::dateOf(3, 25, 2024);
      r.AMT = amount;
      r.SIGN = sign;
      r.POSTED = 1;
    };
    if (c.debit2100 != 0) add(9, "D", c.debit2100);
    if (c.credit2100 != 0) add(9, "C", c.credit2100);
    // What 2100 leaves open goes to 2000 on the other side. Batch 1005 gives 412.50 and a "C" on
    // 2000, 1007 gives -200.00 and a "D" of 200.00, and 1006 gives 0 and no entry there. On 2100
    // CARPETCO keeps a debit of 412.50 - 200.00 = 212.50.
    double net = c.debit2100 - c.credit2100;
    if (net > 0) add(8, "C", net);
    if (net < 0) add(8, "D", -net);
    PBnumRecord& row = rows.emplace_back();
    row.SYSID = static_cast<std::int32_t>(rows.size());
    row.TYPE = "GB";
    row.NUM = c.batch;
    row.SHORT = "G 1";
    row.DATE1 = rt::dateOf(3, 25, 2024);
  }
}

struct AccountRow {
  std::string_view num1, title, level, type, bal;
};

// The order matters: 2000 is eighth and 2100 ninth, which addCodedEntries writes as 8 and 9. An
// account put in before them shifts those numbers.
constexpr std::array<AccountRow, 24> accountRows{{
    {"1000", "Cash at Bank", "D", "B", "D"},          {"1010", "Petty Cash", "D", "B", "D"},
    {"1100", "Trade Debtors", "D", "B", "D"},         {"1200", "Stock of Carpet", "D", "B", "D"},
    {"1210", "Stock of Vinyl", "D", "B", "D"},        {"1220", "Stock of Underlay", "D", "B", "D"},
    {"1500", "Vans and Equipment", "D", "B", "D"},    {"2000", "Trade Creditors", "D", "B", "C"},
    {"2100", "Sales Tax Payable", "D", "B", "C"},     {"2200", "Wages Payable", "D", "B", "C"},
    {"3000", "Owners Equity", "D", "B", "C"},         {"3100", "Retained Earnings", "D", "B", "C"},
    {"4000", "Sales - Carpet", "D", "P", "C"},        {"4010", "Sales - Vinyl", "D", "P", "C"},
    {"4100", "Installation Fees", "D", "P", "C"},     {"5000", "Purchases - Carpet", "D", "P", "D"},
    {"5010", "Purchases - Vinyl", "D", "P", "D"},     {"6000", "Wages", "D", "P", "D"},
    {"6100", "Vehicle Running Costs", "D", "P", "D"}, {"6200", "Rent", "D", "P", "D"},
    {"6300", "Power and Light", "D", "P", "D"},       {"6400", "Telephone", "D", "P", "D"},
    {"6500", "Advertising", "D", "P", "D"},           {"6900", "Sundry Expenses", "D", "P", "D"},
}};

// The accounts with their balances for three year codes and their links to export codes.
void addAccounts(std::vector<GLaccRecord>& accounts, std::vector<GLbalRecord>& balances,
                 std::vector<PBlnkRecord>& links) {
  for (std::size_t i = 0; i < accountRows.size(); ++i) {
    const AccountRow& row = accountRows[i];
    GLaccRecord& account = accounts.emplace_back();
    account.SYSID = static_cast<std::int32_t>(i + 1);
    account.ACTIVE = 1;
    account.NUM1 = row.num1;
    account.TITLE = row.title;
    account.LEVEL = row.level;
    account.TYPE = row.type;
    account.BAL = row.bal;
    account.PROMPT = "N";
    account.SPLIT = "N";
    account.CODE2 = "EX" + std::string(row.num1);
    int n = 0;
    for (std::string_view year : {"LST", "CUR", "NXT"}) {
      GLbalRecord balance;
      balance.GLA_SYSID = account.SYSID;
      balance.YEAR = year;
      // Three numbers in a row for each account, so no two balances share one: 100 to 102 for the
      // first account, 103 to 105 for the second.
      balance.PBN_NUM = static_cast<std::int32_t>(100 + i * 3 + static_cast<std::size_t>(n++));
      // Stays below 5000: index 1 gives 343.75, and index 15 wraps round to 625 / 4 = 156.25. The
      // year plays no part, so an account's three balances open alike.
      balance.OPEN = static_cast<double>((i * 1375) % 20000) / 4.0;
      for (std::size_t p = 0; p < 13; ++p) {
        balance.DEB[p] = static_cast<double>((i + p) * 125 % 3000);
        balance.CRD[p] = static_cast<double>((i * 7 + p) * 90 % 2500);
      }
      balances.push_back(balance);
    }
    PBlnkRecord link;
    link.SYSID = static_cast<std::int32_t>(i + 1);
    link.TYPE = i % 2 == 0 ? "GX" : "GT";
    link.SYSID1 = account.SYSID;
    link.CODE1 = row.num1;
    link.SYSID2 = static_cast<std::int32_t>(500 + i);
    link.CODE2 = "EX" + std::string(row.num1);
    link.FLAG1 = "Y";
    link.RATE = static_cast<double>(i % 5) * 2.5;
    links.push_back(link);
  }
}

// A few hundred transactions in batches of ten, the last sixty not yet posted.
std::vector<GLtrnRecord> generatedTransactions() {
  std::vector<GLtrnRecord> transactions;
  const rt::Date firstDay = rt::dateOf(1, 5, 2026);
  for (std::int32_t id = 1; id <= 300; ++id) {
    GLtrnRecord entry;
    auto n = static_cast<std::size_t>(id);
    entry.SYSID = id;
    // The remainder picks the letter: id 1 gives "S", id 4 gives "G". As SIGN follows odd and even
    // ids, "G" and "P" entries are all credits, "S" and "B" all debits.
    entry.TYPE = std::string(1, "GSPB"[n % 4]);
    // 7 shares no factor with the 24 accounts, so 24 ids in a row reach every account once: id 1
    // gives 8, id 24 gives 1. If the number of accounts became a multiple of 7, some would get no
    // entries.
    entry.GLA_SYSID = static_cast<std::int32_t>(n * 7 % accountRows.size() + 1);
    // Whole division: ids 1 to 9 make batch 1000, 10 to 19 batch 1001, and id 300 is alone in
    // 1030. REF and DESC repeat this sum and have to change with it.
    entry.BATCH = 1000 + id / 10;
    entry.POSTED = id <= 240 ? 1 : 0;
    entry.DATE = firstDay + id / 4;
    // The remainder is taken in cents, which keeps amounts below 2500.00 with two decimals: id 1
    // gives 37.19, id 68 wraps round to 28.92.
    entry.AMT = static_cast<double>(n * 3719 % 250000) / 100.0;
    entry.SIGN = id % 2 == 0 ? "C" : "D";
    entry.ENT_TYP = "G";
    entry.CODE = "TR" + std::to_string(id % 17);
    entry.REF = "REF" + std::to_string(1000 + id / 10);
    entry.DESC = "Entry " + std::to_string(id) + " of batch " + std::to_string(1000 + id / 10);
    entry.ORIGIN = "GL";
    transactions.push_back(entry);
  }
  return transactions;
}

}  // namespace

// `batches` chooses only the transactions and the PBnum rows; accounts, balances, links and names
// are the same either way. `folder` comes without a trailing backslash, which is added here.
void addLedger(InstallationBuilder& demo, std::string_view folder, bool batches) {
  std::vector<GLaccRecord> accounts;
  std::vector<GLbalRecord> balances;
  std::vector<PBlnkRecord> links;
  addAccounts(accounts, balances, links);
  std::vector<GLtrnRecord> transactions;
  std::vector<PBnumRecord> rows;
  if (!batches) transactions = generatedTransactions();
  if (batches) {
    for (const Item& i : items) {
      GLtrnRecord& r = transactions.emplace_back();
      r.SYSID = static_cast<std::int32_t>(transactions.size());
      // Taken after the row is added, so the items go to accounts 2 to 19 in turn and the two
      // sides of a batch land on different accounts.
      r.GLA_SYSID = static_cast<std::int32_t>(transactions.size() % accountRows.size() + 1);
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
    // Comes after both loops because its ids carry on from the vectors' sizes: transactions 19 to
    // 24 and rows 10 to 12. The 2024 row then gets 13.
    addCodedEntries(transactions, rows);
    PBnumRecord& year2024 = rows.emplace_back();
    year2024.SYSID = static_cast<std::int32_t>(rows.size());
    year2024.TYPE = "YR";
    year2024.NUM = 2024;
    year2024.DATE1 = rt::dateOf(1, 1, 2024);
  }
  const std::string at = std::string(folder) + "\\";
  // Without batches `rows` is empty, and PBNUM is still handed over, with no records.
  demo.table(GLaccDecl, at + "GLacc.BTV", std::span<const GLaccRecord>(accounts))
      .table(GLbalDecl, at + "GLbal.BTV", std::span<const GLbalRecord>(balances))
      .table(PBlnkDecl, at + "PBlnk.BTV", std::span<const PBlnkRecord>(links))
      .table(GLtrnDecl, at + "GLtrn.BTV", std::span<const GLtrnRecord>(transactions))
      .table(ledger::PBnumCompanyDecl, at + "PBNUM.BTV", std::span<const PBnumRecord>(rows));
  addNames(demo, at);
}

}  // namespace fixture
