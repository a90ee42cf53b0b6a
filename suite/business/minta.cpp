/*
 * Moves roll and item stock for order lines and works out job costs and special prices. A posting
 * derives the stock amount from a line, updates the stock row, adds a history row and then writes
 * the line through the thread's buffers LIN (CustLine) and TLN (TLine). UNASSIGNLINE gives back
 * what `before` held and ASSIGNLINE takes what TLN asks for; both compare TLN with `before`, so
 * that must be a copy made before TLN was changed. Nothing here begins a transaction, so a caller
 * that wants stock, history and line undone together has to begin one.
 */
#include "suite/business/minta.h"

#include <cmath>
#include <vector>

#include "runtime/base/date_time.h"
#include "runtime/base/picture.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/configuration.h"
#include "suite/tenlor/inventory_tables.h"

namespace minta {

namespace {

// Stock moves: $1 the amount, $2 the roll number (items: $2 the item number, $3 its sequence).
constexpr std::string_view rollReserve =
    "UPDATE dbo.RollInventory SET Resv = Resv + $1, Amt_Avail = Amt_Avail - $1 WHERE Roll_Num = $2";
constexpr std::string_view rollCut =
    "UPDATE dbo.RollInventory SET Used = Used + $1, Amt_Avail = Amt_Avail - $1 WHERE Roll_Num = $2";
// Leaves Amt_Avail alone: the reservation already took the amount out of it, and subtracting again
// would count the length twice.
constexpr std::string_view rollReserveToCut =
    "UPDATE dbo.RollInventory SET Resv = Resv - $1, Used = Used + $1 WHERE Roll_Num = $2";
constexpr std::string_view itemReserve =
    "UPDATE dbo.ItemInventory SET Resv = Resv + $1, Qty_Avail = Qty_Avail - $1 WHERE Item_Num = $2 AND SeqNum = $3";
constexpr std::string_view itemCut =
    "UPDATE dbo.ItemInventory SET Used = Used + $1, Qty_Avail = Qty_Avail - $1 WHERE Item_Num = $2 AND SeqNum = $3";
constexpr std::string_view itemReserveToCut =
    "UPDATE dbo.ItemInventory SET Resv = Resv - $1, Used = Used + $1 WHERE Item_Num = $2 AND SeqNum = $3";
// A roll's width; $1 the roll number.
constexpr std::string_view rollWidth = "SELECT Width FROM dbo.RollInventory WHERE Roll_Num = $1 LIMIT 1";
// Has the same columns in the same order as itemHistory, so moveStock can bind one list of values
// to either statement.
constexpr std::string_view rollHistory =
    "INSERT INTO dbo.RollHst (InventNum, SeqNum, Inv_Num, Line_Num, Action, Amount, Hst_Date) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)";
constexpr std::string_view itemHistory =
    "INSERT INTO dbo.ItemHst (InventNum, SeqNum, Inv_Num, Line_Num, Action, Amount, Hst_Date) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7)";
// Matches cut lines only; a line that is still reserved keeps its "R".
constexpr std::string_view deliverCutLines = "UPDATE dbo.CustLine SET Status = 'D' WHERE Inv_Num = $1 AND Status = 'C'";
constexpr std::string_view deliveryComment = "INSERT INTO dbo.Comments (Inv_Num, Line_Num, Comment) VALUES ($1, 0, $2)";
constexpr std::string_view specialPrice = "SELECT SpecialPrice FROM dbo.Pricelist WHERE SeqNum = $1";

// Job costs, per mode: $1 the invoice or quote number.
struct CostStatements {
  // Needs two values in this order: the number, then the first service product code. Codes from
  // that one upwards count as labour, the rest as material.
  std::string_view lines;
  // Needs the number only. When several header rows share it, the one with the lowest SeqNum is
  // read.
  std::string_view header;
};
// The sums as one text "sale|material|labour|freight" ($2 the first service product code) and
// the header's "taxes|charge|referral".
#define JOB_COST_SUMS                                                               \
  "SELECT concat_ws('|', coalesce(sum(Extension), 0), "                             \
  "coalesce(sum(CASE WHEN Pr_Code >= $2 THEN 0 ELSE Grs_Cost * Quantity END), 0), " \
  "coalesce(sum(CASE WHEN Pr_Code >= $2 THEN Grs_Cost * Quantity ELSE 0 END), 0), " \
  "coalesce(sum(Freight * Quantity), 0)) "
// The coalesce calls in the sums keep the four places fixed: a sum over no lines is NULL,
// concat_ws skips NULLs, and the later figures would then move to the left.
constexpr CostStatements invoiceCosts{
    JOB_COST_SUMS "FROM dbo.CustLine WHERE Inv_Num = $1",
    "SELECT concat_ws('|', CC_Tax + MiscTax, MiscCharge, Referral) FROM dbo.Header WHERE Inv_Num = $1 "
    "ORDER BY SeqNum LIMIT 1"};
constexpr CostStatements quoteCosts{
    JOB_COST_SUMS "FROM dbo.EstLine WHERE Inv_Num = $1",
    "SELECT concat_ws('|', CC_Tax + MiscTax, MiscCharge, Referral) FROM dbo.Estimate WHERE Inv_Num = $1 "
    "ORDER BY SeqNum LIMIT 1"};
#undef JOB_COST_SUMS

bool isAssigned(std::string_view status) { return status == "R" || status == "C"; }

// Binds the values in list order, the first as $1, so each call must follow the numbering of its
// statement.
bool run(std::string_view sql, std::initializer_list<rt::ColumnValue> values) {
  rt::SqlQuery query{std::string(sql)};
  for (const rt::ColumnValue& value : values) query.add(value);
  return query.execute();
}

std::string today() { return rt::format(rt::Value::number(rt::today()), "@D12"); }

// The stock amount a line's quantity stands for.
double stockAmount(const InvoiceLineRecord& line, bool roll) {
  if (!roll) return line.Quantity;
  rt::SqlQuery width{std::string(rollWidth)};
  width.add(std::string(line.InventNum));
  double w = rt::sqlReal(width.scalar());
  double quantity = line.Quantity;
  // With a width of 12, a quantity of 240 is a length of 20. The test also keeps a zero width from
  // dividing.
  return w > 0 ? quantity / w : quantity;
}

// Moves the stock of `line`'s roll or item: `action` "R" reserve, "C" cut, "X" reserve to cut;
// `sign` -1 gives back.
bool moveStock(const InvoiceLineRecord& line, std::string_view action, int sign) {
  // A line without a roll or item number holds no stock, so there is nothing to move and that
  // counts as success.
  if (rt::clip(line.InventNum).empty()) return true;
  bool roll = corvel::INVTYPE(line.Pr_Code) == "R";
  bool item = corvel::INVTYPE(line.Pr_Code) == "I";
  if (!roll && !item) return true;
  // Giving back uses the same statements with a negative amount: undoing a reservation of 20 adds
  // -20 to Resv and subtracts -20 from the available amount, which raises it by 20.
  double amount = sign * stockAmount(line, roll);
  std::string_view sql = action == "R"   ? (roll ? rollReserve : itemReserve)
                         : action == "C" ? (roll ? rollCut : itemCut)
                                         : (roll ? rollReserveToCut : itemReserveToCut);
  bool moved = roll ? run(sql, {amount, std::string(line.InventNum)})
                    : run(sql, {amount, std::string(line.InventNum), std::int64_t{line.ItemSeqNum}});
  // The history records a reservation turned into a cut as "C", like a direct cut, and anything
  // given back as "U", whatever the status was.
  std::string kind = sign < 0 ? "U" : std::string(action == "X" ? "C" : action);
  // Written only after the stock update succeeded, so a failed move leaves no history row. Rolls
  // have no sequence number and get 0.
  return moved && run(roll ? rollHistory : itemHistory,
                      {std::string(line.InventNum), std::int64_t{roll ? 0 : std::int32_t{line.ItemSeqNum}},
                       std::string(line.Inv_Num), std::int64_t{line.Line_Num}, kind, amount, today()});
}

// Writes TLN over its CustLine row and its TLine row.
bool writeLine() {
  LIN.Inv_Num = TLN.Inv_Num;
  LIN.Line_Num = TLN.Line_Num;
  CustLine.get(LIN_INVNUMKEY);
  if (rt::errorCode() != 0) return false;
  // The row is fetched first so that put has a current row to write to; only then does TLN replace
  // its contents.
  LIN = TLN;
  CustLine.put();
  if (rt::errorCode() != 0) return false;
  // TLine.get fills TLN, the very buffer that holds the new values, so they are kept aside and put
  // back before the write.
  InvoiceLineRecord working = TLN;
  TLine.get(TLN_INVNUMKEY);
  bool found = rt::errorCode() == 0;
  TLN = working;
  if (found) {
    TLine.put();
  } else {
    TLine.add();
  }
  return rt::errorCode() == 0;
}

// Decides for both UNASSIGNLINE and ASSIGNLINE whether stock has to move, so that giving back and
// taking go by the same test.
bool sameAssignment(const InvoiceLineRecord& a, const InvoiceLineRecord& b) {
  return rt::clip(a.Status) == rt::clip(b.Status) && rt::equalText(a.InventNum, b.InventNum) &&
         a.ItemSeqNum == b.ItemSeqNum;
}

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double round2(double value) { return std::round(value * 100.0) / 100.0; }

// `count` numbers of a text "a|b|c"; missing ones are 0.
std::vector<double> numbers(std::string_view text, std::size_t count) {
  // For "12.5|3" and a count of 4 the result is 12.5, 3, 0, 0; numbers beyond `count` are ignored.
  std::vector<double> values(count, 0.0);
  for (std::size_t n = 0; n < count && !text.empty(); ++n) {
    std::size_t bar = text.find('|');
    values[n] = rt::sqlReal(text.substr(0, bar));
    text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
  }
  return values;
}

}  // namespace

void INIT(ErrorClass*, INIClass*) {}
void KILL() {}

bool POSTEXISTTLINE(std::uint8_t, std::uint8_t, std::int32_t line) {
  LIN.Inv_Num = HEA.Inv_Num;
  LIN.Line_Num = static_cast<std::int16_t>(line);
  CustLine.get(LIN_INVNUMKEY);
  if (rt::errorCode() != 0) return false;
  TLN = LIN;
  TLine.get(TLN_INVNUMKEY);
  bool found = rt::errorCode() == 0;
  // The first copy supplied the key for the lookup; this one restores the CustLine values over
  // whatever the lookup left in TLN.
  TLN = LIN;
  if (found) {
    TLine.put();
  } else {
    TLine.add();
  }
  return rt::errorCode() == 0;
}

bool UNASSIGNLINE(const InvoiceLineRecord& before, std::int32_t) {
  if (sameAssignment(TLN, before)) return false;
  if (isAssigned(rt::clip(before.Status))) moveStock(before, rt::clip(before.Status), -1);
  return true;
}

bool ASSIGNLINE(const InvoiceHeaderRecord&, const InvoiceLineRecord& before) {
  std::string status(rt::clip(TLN.Status));
  // A line set to "P" or blank takes no stock. A new "R" or "C" must get its stock first: when
  // that fails, the line is not written.
  if (status == "P" || status.empty()) {
    TLN.InventNum = "";
    TLN.ItemSeqNum = 0;
  } else if (isAssigned(status) && !sameAssignment(TLN, before) && !moveStock(TLN, status, 1)) {
    return false;
  }
  return writeLine();
}

bool POSTINVENTORYRESVTOCUT(std::uint8_t) {
  if (rt::clip(LIN.Status) != "R") return false;
  // Stock moves before the status changes, so a failed move leaves the row reserved.
  if (!moveStock(LIN, "X", 1)) return false;
  LIN.Status = "C";
  CustLine.put();
  return rt::errorCode() == 0;
}

bool PRINTDELIVERYTICKET(std::uint8_t, std::int32_t, std::int32_t) {
  // The comment is added only when the status update did not fail; it goes in with line number 0
  // rather than that of an order line.
  return run(deliverCutLines, {std::string(HEA.Inv_Num)}) &&
         run(deliveryComment, {std::string(HEA.Inv_Num), "Delivery ticket " + today()});
}

void SETPREJOBCOSTVALUES(std::string_view job, double& percentage, double& grossProfit, double& totalTransactions,
                         double& netSale, double& referralTotal, double& taxCost, double& miscExtraCost,
                         double& miscOverheadCost, double& load, double& freightCost, double& laborCost,
                         double& materialGrossCost) {
  const CostStatements& statements = DOINGESTIMATES != 0 ? quoteCosts : invoiceCosts;
  rt::SqlQuery lines{std::string(statements.lines)};
  lines.add(std::string(rt::clip(job)));
  lines.add(corvel::GETSERVICEPC());
  std::vector<double> sums = numbers(lines.scalar(), 4);
  // An empty text also reads as zeros, so only this test tells a failure from a job without lines.
  // Both queries are checked before any output is set, so a failure leaves the caller's values as
  // they were.
  if (lines.failed()) return;
  rt::SqlQuery header{std::string(statements.header)};
  header.add(std::string(rt::clip(job)));
  std::vector<double> charges = numbers(header.scalar(), 3);
  if (header.failed()) return;
  netSale = sums[0];
  materialGrossCost = sums[1];
  laborCost = sums[2];
  freightCost = sums[3];
  load = 0;
  taxCost = charges[0];
  miscExtraCost = charges[1];
  referralTotal = charges[2];
  double overhead = rt::textToReal(LocalConfiguration.getINI("minta.ini", "0", "Overhead Percent", "Job Costs"));
  miscOverheadCost = round2(netSale * overhead / 100.0);
  // Net sale 1000 with 5 percent overhead gives 50; with material 500, labour 200, freight 30, tax
  // 40 and charge 10 the total is 830, the profit 170 and the percentage 0.17.
  totalTransactions =
      materialGrossCost + laborCost + freightCost + load + taxCost + miscExtraCost + miscOverheadCost + referralTotal;
  grossProfit = netSale - totalTransactions;
  // A job with no net sale gets 0 instead of a division by zero.
  percentage = netSale != 0 ? grossProfit / netSale : 0;
}

bool GETSPECIALPRICE(std::int32_t, double& price, std::int32_t, std::int32_t priceListSeqNum) {
  rt::SqlQuery special{std::string(specialPrice)};
  special.add(std::int64_t{priceListSeqNum});
  double value = rt::sqlReal(special.scalar());
  // `price` is left untouched here, so the caller's own price stays in force.
  if (value <= 0) return false;
  price = round2(value);
  return true;
}

double SETPSMEMBERPRICE(std::string_view memberFlag, std::string_view, std::string_view, std::uint8_t, double, double,
                        double, double discountPercent, double price, std::string_view, std::int32_t) {
  if (rt::upper(rt::clip(memberFlag)) != "Y") return price;
  // A price of 20 with a discount of 15 percent becomes 17.00. A non-member's price is returned
  // above without rounding.
  return round2(price * (1.0 - discountPercent / 100.0));
}

}  // namespace minta
