/*
 * Works out taxes per store and zip code and totals an invoice or a quote in the database.
 * Totalling sums the lines into material and labour, reads store, zip code and misc charge from
 * the header, computes sales tax and misc tax, and writes everything back in one update.
 * Statements return several values as one text joined by "|", which is split again here. A failure
 * on the way ends the work before the update, leaving the stored totals as they were.
 */
#include "suite/business/feldamo.h"

#include <cmath>
#include <string>

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/tenlor/tenlor_globals.h"

namespace feldamo {

namespace {

// The rates "sales|misc|use" of a store ($1) and zip code ($2).
constexpr std::string_view rates =
    "SELECT concat_ws('|', SalesRate, MiscRate, UseRate) FROM dbo.TaxRate WHERE Store = $1 AND Zip IN ($2, '') "
    "ORDER BY Zip DESC LIMIT 1";

// Totals, per mode: $1 the number, $2 the first service product code.
struct TotalStatements {
  // Lines with a product code from $2 upwards count as labour, the rest as material. The sums are
  // coalesced because concat_ws leaves out nulls, which would drop a part when there are no lines.
  std::string_view sums;    // "material|labour"
  std::string_view header;  // "store|zip|misc charge"
  std::string_view store;   // $3.. the new totals
};
// The update repeats the whole sum for each total because SQL expressions see the row's old
// values, not the Inv_Total just assigned. With $6 = 150, misc charge 10, taxes 5 and 1 and 60
// paid, it stores 160, 166 and a balance of 106.
constexpr TotalStatements invoiceTotals{
    "SELECT concat_ws('|', coalesce(sum(CASE WHEN Pr_Code >= $2 THEN 0 ELSE Extension END), 0), "
    "coalesce(sum(CASE WHEN Pr_Code >= $2 THEN Extension ELSE 0 END), 0)) FROM dbo.CustLine WHERE Inv_Num = $1",
    "SELECT concat_ws('|', Store, Job_Zip, MiscCharge) FROM dbo.Header WHERE Inv_Num = $1 ORDER BY SeqNum LIMIT 1",
    "UPDATE dbo.Header SET Mat_Only = $2, Labor = $3, CC_Tax = $4, MiscTax = $5, Inv_Total = $6 + MiscCharge, "
    "Grand_Inv_Total = $6 + MiscCharge + $4 + $5, Balance = $6 + MiscCharge + $4 + $5 - Paid WHERE Inv_Num = $1"};
// Must keep the same parameters and result parts as the invoice set, since one routine fills in
// both.
constexpr TotalStatements quoteTotals{
    "SELECT concat_ws('|', coalesce(sum(CASE WHEN Pr_Code >= $2 THEN 0 ELSE Extension END), 0), "
    "coalesce(sum(CASE WHEN Pr_Code >= $2 THEN Extension ELSE 0 END), 0)) FROM dbo.EstLine WHERE Inv_Num = $1",
    "SELECT concat_ws('|', Store, Job_Zip, MiscCharge) FROM dbo.Estimate WHERE Inv_Num = $1 ORDER BY SeqNum LIMIT 1",
    "UPDATE dbo.Estimate SET Mat_Only = $2, Labor = $3, CC_Tax = $4, MiscTax = $5, Inv_Total = $6 + MiscCharge, "
    "Grand_Inv_Total = $6 + MiscCharge + $4 + $5, Balance = $6 + MiscCharge + $4 + $5 - Paid WHERE Inv_Num = $1"};

double round2(double value) { return std::round(value * 100.0) / 100.0; }

// Part n counts from 0: for "8|1|6", part 2 is "6". Asking past the last part gives an empty text.
std::string part(std::string_view text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t bar = text.find('|');
    text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
  }
  return std::string(text.substr(0, text.find('|')));
}

// Rate n (0 sales, 1 misc, 2 use) of a store and zip code, in percent.
double rate(std::int32_t store, std::string_view zip, std::size_t n) {
  // The row for the exact zip code sorts before the one with a blank zip code, so the blank row
  // serves as the store's fallback rate.
  rt::SqlQuery query{std::string(rates)};
  query.add(std::int64_t{store});
  query.add(std::string(rt::clip(zip)));
  return rt::sqlReal(part(query.scalar(), n));
}

}  // namespace

void INIT(ErrorClass*, INIClass*) {}
void KILL() {}

// Misc is always taxed, material only when there are no labour lines. At 8 percent, misc 10 and
// material 100 give 8.80 without labour and 0.80 with it. The rate used is handed back in
// `salesRate`.
double CALCSALESTAXNOLABORCHECK(std::int32_t store, std::string_view, std::string_view, std::string_view zip,
                                double misc, double, double material, std::uint8_t, double& salesRate,
                                std::uint8_t hasLaborLines) {
  salesRate = rate(store, zip, 0);
  double base = misc + (hasLaborLines != 0 ? 0.0 : material);
  return round2(base * salesRate / 100.0);
}

// Taxes material, labour and misc together, whether or not there is labour: 160 at 1 percent gives
// 1.60. The sales tax passed in is ignored and the rate reference is left unchanged.
double CALCMISCTAXNOLABORCHECK(std::int32_t store, std::string_view, std::string_view, std::string_view zip, double,
                               double misc, double labor, double material, std::uint8_t, double&, std::uint8_t) {
  return round2((material + labor + misc) * rate(store, zip, 1) / 100.0);
}

// Taxes material alone. The store arrives as text here, unlike in the two functions above.
double CALCUSETAX(std::string_view store, std::string_view, std::string_view, std::string_view zip, double, double&,
                  double material) {
  return round2(material * rate(rt::textToLong(store), zip, 2) / 100.0);
}

bool TOTALTHISINVOICE(std::string_view number) {
  // The choice is made once, so lines, header and update all belong to the same kind of document.
  const TotalStatements& statements = DOINGESTIMATES != 0 ? quoteTotals : invoiceTotals;
  std::string invoice(rt::clip(number));
  rt::SqlQuery sums{std::string(statements.sums)};
  sums.add(invoice);
  sums.add(corvel::GETSERVICEPC());
  std::string lineSums = sums.scalar();
  if (sums.failed()) return false;
  rt::SqlQuery header{std::string(statements.header)};
  header.add(invoice);
  std::string values = header.scalar();
  // No header with this number means there is nothing to total, and the result is false.
  if (values.empty()) return false;
  double material = rt::sqlReal(part(lineSums, 0));
  double labor = rt::sqlReal(part(lineSums, 1));
  std::int32_t store = rt::textToLong(part(values, 0));
  std::string zip = part(values, 1);
  double misc = rt::sqlReal(part(values, 2));
  double salesRate = 0;
  // Decided by the labour sum, not by the number of labour lines.
  std::uint8_t hasLabor = labor != 0 ? 1 : 0;
  double salesTax = CALCSALESTAXNOLABORCHECK(store, "", "", zip, misc, labor, material, 0, salesRate, hasLabor);
  // The tax functions return only a number, so a failed rate query has to be detected through the
  // error code before its result is used.
  if (rt::errorCode() != 0) return false;
  double miscTax = CALCMISCTAXNOLABORCHECK(store, "", "", zip, salesTax, misc, labor, material, 0, salesRate, hasLabor);
  if (rt::errorCode() != 0) return false;
  rt::SqlQuery store_{std::string(statements.store)};
  // The order must match $1 to $6. The last value leaves out the misc charge because the update
  // adds MiscCharge itself; including it here would count it twice.
  store_.add(invoice).add(material).add(labor).add(salesTax).add(miscTax).add(material + labor);
  return store_.execute();
}

}  // namespace feldamo
