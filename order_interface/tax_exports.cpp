// GETTAX, FELDAMO_EXT, TOTALQUOTE_EXT and GETPREJOBCOSTVALUES: taxes, invoice and quote totals
// and pre-job costs as FELDAMO and MINTA compute them, in invoice or quote mode. A figure that
// cannot be read is GetErrorXML with the error, never a success with 0.
#include <cmath>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/feldamo.h"
#include "suite/business/minta.h"
#include "suite/tenlor/json_data.h"
#include "suite/tenlor/record_to_xml.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/utf8_text.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

namespace {

// The mode lives in shared globals, not in arguments to the feldamo and minta calls, so it must be
// set before them. All three are assigned together so that the flag and the table names of an
// earlier call cannot mix.
void setMode(std::uint8_t estimates, std::string_view header, std::string_view lines) {
  DOINGESTIMATES = estimates;
  HEADERFILENAME = header;
  LINEFILENAME = lines;
}

// The totals document of an invoice (quote false) or a quote.
std::string totals(Text number, bool quote) {
  if (quote) {
    setMode(1, "dbo.Estimate", "dbo.EstLine");
  } else {
    setMode(0, "dbo.Header", "dbo.CustLine");
  }
  std::string invoice(rt::clip(number));
  // Counting first gives an unknown number its own error instead of an empty Wrapper document.
  rt::SqlQuery count{std::string(quote ? statements::CountQuotes : statements::CountInvoices)};
  count.add(invoice);
  // CountQuotes has only $1, so the type array is bound as $2 for invoices alone; the row query
  // below follows the same rule.
  if (!quote) count.add(std::string(statements::InvoiceTotalTypes));
  std::int32_t found = rt::textToLong(count.scalar());
  // The failure test comes before the zero test, so that a failed query is not reported as "Not
  // Found".
  if (count.failed()) return GetLastErrorXML();
  if (found == 0) return GetErrorXML(quote ? "Quote Not Found" : "Invoice Not Found");
  // A false result alone does not stop the export; it needs an error code as well.
  if (!feldamo::TOTALTHISINVOICE(invoice) && rt::errorCode() != 0) return GetLastErrorXML();
  rt::SqlQuery rows{std::string(quote ? statements::QuoteTotals : statements::InvoiceTotals)};
  rows.add(invoice);
  if (!quote) rows.add(std::string(statements::InvoiceTotalTypes));
  XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
  document.createDoc("Wrapper");
  RecordToXMLClass toXml;
  while (rows.read(TotalsRow)) toXml.addRecordData(document, TotalsRow, "Total");
  // The read loop ends on a failure as well as after the last row. Without this test a partial
  // document would be returned as a success.
  if (rows.failed()) return GetLastErrorXML();
  return CreatePayload(document);
}

}  // namespace

std::string GETTAX(Text pluvPath, Text user, std::int32_t store, Text city, Text state, Text zip, double material,
                   double labor, double misc, std::uint8_t hasLaborLines) {
  return withSetUp(pluvPath, user, {}, [&] {
    auto number = [](double amount) { return std::isfinite(amount); };
    // NaN and infinity are turned away before any tax is computed.
    if (!number(material) || !number(labor) || !number(misc)) return GetErrorXML(amountNotANumber);
    double rate = 0;
    // Sales tax comes first because its result is an input of the misc tax. The calls return plain
    // doubles, so the error code is checked after each one, before its figure is used further.
    double salesTax =
        feldamo::CALCSALESTAXNOLABORCHECK(store, city, state, zip, misc, labor, material, 0, rate, hasLaborLines);
    if (rt::errorCode() != 0) return GetLastErrorXML();
    double miscTax = feldamo::CALCMISCTAXNOLABORCHECK(store, city, state, zip, salesTax, misc, labor, material, 0, rate,
                                                      hasLaborLines);
    if (rt::errorCode() != 0) return GetLastErrorXML();
    double useTax = 0;
    // Without labor lines the use tax stays 0, and the document still carries a UseTax element.
    if (hasLaborLines != 0) {
      useTax = feldamo::CALCUSETAX(std::to_string(store), city, state, zip, 0.0, rate, material);
      if (rt::errorCode() != 0) return GetLastErrorXML();
    }
    // Amounts near the REAL's end may give a tax beyond it, which no document can write.
    if (!number(salesTax) || !number(miscTax) || !number(useTax)) return GetErrorXML(amountNotANumber);
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("TaxInfo");
    document.addData(realText(salesTax), "SalesTax");
    document.addData(realText(miscTax), "MiscTax");
    document.addData(realText(useTax), "UseTax");
    return CreatePayload(document);
  });
}

std::string FELDAMO_EXT(Text pluvPath, Text user, Text invoice) {
  return withSetUp(pluvPath, user, "Feldamo_Ext", [&] { return totals(invoice, false); });
}

std::string TOTALQUOTE_EXT(Text pluvPath, Text user, Text quote) {
  return withSetUp(pluvPath, user, "TotalQuote_Ext", [&] { return totals(quote, true); });
}

// Unlike the totals exports, this one makes no count query first; failure is judged by the error
// code after the computation.
std::string GETPREJOBCOSTVALUES(Text pluvPath, Text user, Text job, std::uint8_t estimate) {
  return withSetUp(pluvPath, user, "GetPreJobCostValues", [&] {
    if (estimate != 0) {
      setMode(1, "Estimate", "EstLine");
    } else {
      setMode(0, "dbo.Header", "dbo.CustLine");
    }
    // The braces zero the whole record, so no field or unused text byte is left undefined.
    JobCostRecord costs{};
    assignText(costs.Inv_Num, rt::clip(job));
    // The twelve results are matched by position. Their order differs from the record's: values[4]
    // goes to ReferralTotal, the record's last field, and values[11] to MatGrsCost. A change to
    // the argument order must be repeated in the assignments below.
    double values[12] = {};
    minta::SETPREJOBCOSTVALUES(costs.Inv_Num.str(), values[0], values[1], values[2], values[3], values[4], values[5],
                               values[6], values[7], values[8], values[9], values[10], values[11]);
    if (rt::errorCode() != 0) return GetLastErrorXML();
    // The only figure that is rescaled, from a fraction to a percentage: 0.25 becomes 25.
    costs.GP_Precent = values[0] * 100;
    costs.GrsProfit = values[1];
    costs.TotalTrans = values[2];
    costs.NetSale = values[3];
    costs.ReferralTotal = values[4];
    costs.TaxCost = values[5];
    costs.MiscExtCost = values[6];
    costs.MiscOverheadCost = values[7];
    costs.Load = values[8];
    costs.FreightCost = values[9];
    costs.LaborCost = values[10];
    costs.MatGrsCost = values[11];
    JSONDataClass json(JobCostRecordLayout);
    ResultListClass results;
    // ToJson gets the record as raw bytes and relies on the layout given to its constructor, so
    // the two must describe the same type. The JSON text is then returned inside the result list's
    // XML.
    results.addResult({1, json.ToJson(reinterpret_cast<const std::byte*>(&costs))});
    return results.getResultXmlString();
  });
}

}  // namespace n_vesta
