// GETINVENTORYFROMBARCODE, INVENTORYORDERED, GETREFERRALPRICING and RELATEQUOTES: stock by
// barcode, stock on order, referral prices, and a child quote tied to its parent. A statement
// that fails is GetErrorXML with the error, never an empty or a zero answer.
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "order_interface/n_vesta_exports.h"
#include "order_interface/n_vesta_frame.h"
#include "order_interface/statements.h"
#include "order_interface/tables/result_tables.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/sql_server.h"
#include "suite/business/corvel.h"
#include "suite/business/minta.h"
#include "suite/business/mintautil.h"
#include "suite/tenlor/barcode.h"
#include "suite/tenlor/json_data.h"
#include "suite/tenlor/record_to_xml.h"
#include "suite/tenlor/result_list.h"
#include "suite/tenlor/sql_filter.h"
#include "suite/tenlor/tenlor_globals.h"
#include "suite/tenlor/xml_document.h"

namespace n_vesta {

namespace {

// Halves go away from zero, as std::round does: 12.346 becomes 1234.6, then 1235, then 12.35.
double round2(double value) { return std::round(value * 100.0) / 100.0; }

// A store list "1,2,5" as an array value "{1,2,5}" (numbers only).
std::string storeArray(std::string_view stores) {
  std::string array = "{";
  std::string number;
  // Ends the number being collected. An empty one is dropped, so repeated separators add nothing:
  // "1, 2,,5" gives "{1,2,5}" and a text without digits gives "{}". An array longer than its
  // opening brace already holds a number and needs a comma first.
  auto flush = [&] {
    if (number.empty()) return;
    if (array.size() > 1) array += ",";
    array += std::to_string(rt::textToLong(number));
    number.clear();
  };
  for (char c : stores) {
    if (c >= '0' && c <= '9') {
      number += c;
    } else {
      flush();
    }
  }
  // The last number has no separator after it, so it is still pending when the loop ends.
  flush();
  return array + "}";
}

// The conditions a barcode stands for; none when it is no barcode.
SQLFilterClass barcodeFilter(std::string_view text) {
  SQLFilterClass filter;
  BarcodeClass barcode;
  // The kind, number and texts read below are used only once both calls have succeeded, and the
  // second runs only after the first has accepted the text.
  if (!barcode.IsBarcode(text) || !barcode.ProcessBarcode()) return filter;
  const std::string& kind = barcode.kind();
  if (kind == "RBCUPC" || kind == "R") {
    filter.add(statements::BarcodeOfStock, {barcode.number(), corvel::GETITEMPC(), corvel::GETITEMPC("L"),
                                            storeArray(corvel::GETINVENTORYSTORES(2))});
    if (GLO_ALLOWZEROINV) filter.add(statements::StockLeft);
    if (!GLO_DISPLAYONORDER) filter.add(statements::StockReceived, {std::string()});
  } else if (kind == "I") {
    // A system reference number is a whole number: any other text names no stock.
    if (std::optional<std::int32_t> sysRefNum = rt::readLong(barcode.text())) {
      filter.add(statements::StockOfSystemRefNum, {std::int64_t{*sysRefNum}});
    }
  } else if (kind == "BarcodeFile" || kind == "PC") {
    filter.add(statements::StockOfRoll, {barcode.productCode(), barcode.rollNumber()});
  }
  return filter;
}

// The row's costs, when its stock has a cost row; false when they cannot be read.
bool readStockCosts(std::string_view statement) {
  rt::SqlQuery costs{std::string(statement)};
  costs.add(std::int64_t{IVR.SysRefNum});
  // Cleared so that no cost of the stock row handled before stays in the shared record.
  SCO = {};
  // A read that gives no row means either that there is no cost row or that the statement failed.
  // Without a cost row the result is true and IVR keeps the costs it came with; a failure gives
  // false, and the caller then answers with the error.
  if (!costs.read(StockCost)) return !costs.failed();
  IVR.Load = SCO.Load;
  IVR.Freight = SCO.Freight;
  IVR.Grs_Cost = SCO.Grs_Cost;
  return true;
}

// One item of the referral list, its members in the order the fields are sent. The sequence number
// both finds the product code and labels the price in the reply.
struct ReferralItem {
  std::int32_t firstKey = 0;
  std::int32_t priceListSeqNum = 0;
  double price = 0;
  std::int32_t secondKey = 0;
};

// Empty parts are kept, so positions hold: "1:2::4" still gives four fields, the third empty. An
// empty text gives one empty part, and a separator at the end gives an empty last part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The buying-group values, carried over from item to item.
struct BuyGroup {
  // GetPriceToUse reads the member flag, the member, the name and the four rates. The group, the
  // level flag and the round flag are only handed back to SETBUYGROUPDISCPERC with the next item.
  std::string memberFlag;
  std::int32_t group = 0;
  std::int32_t member = 0;
  std::string levelFlag;
  std::string name;
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  std::string roundFlag;
};

// The product code of a price-list row; nothing when it cannot be read.
std::optional<std::string> GetPriceListCode(std::int32_t seqNum) {
  rt::SqlQuery code{std::string(statements::PriceListCode)};
  code.add(std::int64_t{seqNum});
  std::string text = code.scalar();
  // Checked before the text is converted, so that a failed statement does not pass for a product
  // code.
  if (code.failed()) return std::nullopt;
  return std::to_string(rt::textToLong(text));
}

// The price to use; nothing when a price it depends on cannot be read (the thread's error state
// tells why).
std::optional<double> GetPriceToUse(const ReferralItem& item, const BuyGroup& group) {
  // A working copy for the special price lookup; item.price stays as sent for the two other
  // outcomes below.
  double price = item.price;
  if (minta::GETSPECIALPRICE(item.firstKey, price, item.secondKey, item.priceListSeqNum)) return round2(price);
  // A false result above can mean no special price or a failed lookup, and the error state tells
  // them apart. Without this check a failure would quietly fall through to the ordinary price.
  if (rt::errorCode() != 0) return std::nullopt;
  if (GLO_USEPROSOURCE || FLOORCO || FLOORCLUB || PLUVREFERRALGROUP) {
    std::optional<std::string> code = GetPriceListCode(item.priceListSeqNum);
    if (!code) return std::nullopt;
    // The rates go in from r4 down to r1, the reverse of their order in the SETBUYGROUPDISCPERC
    // call. They are all doubles, so the compiler would not notice a swap.
    return minta::SETPSMEMBERPRICE(group.memberFlag, *code, "I", 0, group.r4, group.r3, group.r2, group.r1, item.price,
                                   group.name, group.member);
  }
  // With none of the four settings on, the price goes back as it was sent, without rounding.
  return item.price;
}

// An item "first key:sequence number:price:second key"; nothing when a field is not a plain
// number (the keys and the sequence number whole ones).
std::optional<ReferralItem> readReferralItem(const std::vector<std::string>& fields) {
  // The caller must have checked that there are exactly four fields, as they are indexed here
  // without a test.
  std::optional<std::int32_t> firstKey = rt::readLong(fields[0]);
  std::optional<std::int32_t> seqNum = rt::readLong(fields[1]);
  std::optional<double> price = rt::readAmount(fields[2]);
  std::optional<std::int32_t> secondKey = rt::readLong(fields[3]);
  if (!firstKey || !seqNum || !price || !secondKey) return std::nullopt;
  return ReferralItem{*firstKey, *seqNum, *price, *secondKey};
}

// The parent and the child updated in one transaction.
std::string relateQuotes(Text parent, Text child) {
  ResultListClass results;
  rt::SqlTransaction transaction;
  rt::SqlQuery parentUpdate{std::string(statements::RelateParent)};
  parentUpdate.add(std::string(parent));
  if (!parentUpdate.execute()) {
    results.addResult({0, "Update Parent Failed"});
  } else {
    rt::SqlQuery childUpdate{std::string(statements::RelateChild)};
    childUpdate.add(std::string(parent)).add(std::string(child));
    if (!childUpdate.execute()) {
      results.addResult({0, "Update Child Failed"});
    } else if (transaction.commit() != rt::SqlCommit::committed) {
      results.addResult({0, "Update Child Failed"});
    } else {
      results.addResult({1, "Quotes Releated"});
    }
  }
  // Reached on every path. After a failed child update it takes back the parent update made in the
  // same transaction, so the two quotes are not left half related.
  transaction.rollback();
  return results.getResultXmlString();
}

}  // namespace

std::string GETINVENTORYFROMBARCODE(Text pluvPath, Text user, Text barcode) {
  return withSetUp(pluvPath, user, "GetInventoryFromBarcode", [&] {
    SQLFilterClass filter = barcodeFilter(barcode);
    // The conditions are appended to the statement as text and their values bound right after, so
    // both come from the same filter.
    rt::SqlQuery stock{std::string(statements::BarcodeInventory) + filter.text()};
    filter.bind(stock);
    std::vector<std::vector<std::byte>> rows;
    IVR = {};
    while (stock.read(InventoryRow)) {
      // Amounts and the unit price are rounded for stock other than rolls. Rolls keep theirs
      // unrounded, get the unit "SY" and take their costs from a statement of their own.
      if (corvel::INVTYPE(IVR.Pr_Code) != "R") {
        IVR.Inital_Amt = round2(IVR.Inital_Amt);
        IVR.Avail = round2(IVR.Avail);
        IVR.Resv = round2(IVR.Resv);
        IVR.Unit_Price = round2(IVR.Unit_Price);
        if (!readStockCosts(statements::ItemStockCosts)) return GetLastErrorXML();
      } else {
        IVR.Units = "SY";
        if (!readStockCosts(statements::RollStockCosts)) return GetLastErrorXML();
      }
      // The next read reuses IVR, so the row is kept as a copy of its bytes, costs included.
      // ToJson reads these bytes back through InventoryRowRecordLayout, which must therefore match
      // the record exactly.
      const auto* bytes = reinterpret_cast<const std::byte*>(&IVR);
      rows.emplace_back(bytes, bytes + sizeof IVR);
    }
    // The loop ends the same way after the last row and on an error, so a partial list must be
    // ruled out before it is sent.
    if (stock.failed()) return GetLastErrorXML();
    JSONDataClass json(InventoryRowRecordLayout);
    json.SetExternalName("Pr_Code", "Pr_code");
    json.SetExternalName("Style_Num", "Style_Num");
    json.SetExternalName("Roll_Num", "Roll_Num");
    json.SetExternalName("Inital_Amt", "Inital_Amt");
    // Fields are named here as in the record, not by their external names: "Pr_Code" is listed
    // although it goes out as "Pr_code".
    for (std::string_view field :
         {"Pr_Code",  "Style_Num", "Roll_Num", "Inital_Amt", "Style",          "Color",    "ColorNum",
          "Lot",      "Supplier",  "Manf",     "Width",      "Length",         "PONumber", "Units",
          "Location", "Date_Rcvd", "Sidemark", "Collection", "PrivCollection", "SerialNo", "LadingNum"})
      json.SetFormat(field, "@STRING");
    return CreatePayload(json.ToJson(rows));
  });
}

std::string INVENTORYORDERED(Text pluvPath, Text user, Text fromDate, Text toDate) {
  return withSetUp(pluvPath, user, "InventoryOrdered", [&] {
    rt::SqlQuery ordered{std::string(statements::InventoryOrdered)};
    ordered.add(std::string(fromDate)).add(std::string(toDate));
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("Inventory_Ordered");
    RecordToXMLClass toXml;
    while (ordered.read(PoLineInfo)) {
      // A square yard is nine square feet, so 12 ordered becomes 108. The unit is replaced
      // together with the amount, so that the two still agree in the reply.
      if (corvel::INVTYPE(POL.Pr_Code) == "R" && GLO_SQFTCALC) {
        POL.AmtOrdered = POL.AmtOrdered * 9;
        POL.Units = GLO_RollUnit.str();
      }
      toXml.addRecordData(document, PoLineInfo, "PO_Line_Info");
    }
    if (ordered.failed()) return GetLastErrorXML();
    return CreatePayload(document);
  });
}

std::string GETREFERRALPRICING(Text pluvPath, Text user, Text list) {
  return withSetUp(pluvPath, user, "GetReferralPricing", [&] {
    XMLDocumentClass document(XMLDocumentClass::Written::asMessage);
    document.createDoc("Prices");
    // Declared outside the loop because its values carry over, which makes the order of the items
    // matter.
    BuyGroup group;
    for (const std::string& text : split(list, '|')) {
      std::vector<std::string> fields = split(text, ':');
      // An item without exactly four fields is skipped, such as the empty one after a closing "|".
      // One with four fields of which one is not a number ends the whole request with an error
      // instead.
      if (fields.size() != 4) continue;
      std::optional<ReferralItem> item = readReferralItem(fields);
      if (!item) return GetErrorXML(std::string(amountNotANumber) + " (" + text + ")");
      // Must come before GetPriceToUse, which works from the group values set here for this item's
      // first key.
      mintautil::SETBUYGROUPDISCPERC(item->firstKey, "", group.memberFlag, group.group, group.member, group.levelFlag,
                                     group.name, group.r1, group.r2, group.r3, group.r4, group.roundFlag);
      std::optional<double> price = GetPriceToUse(*item, group);
      // One price that cannot be read replaces the whole reply with the error, dropping the prices
      // already added.
      if (!price) return GetLastErrorXML();
      document.openSection("Price");
      document.addData(std::to_string(item->priceListSeqNum), "PriceListSeqNum");
      document.addData(realText(*price), "PriceToUse");
      document.closeSection();
    }
    return CreatePayload(document);
  });
}

std::string RELATEQUOTES(Text pluvPath, Text user, Text parent, Text child) {
  // The retry repeats the whole of relateQuotes, which opens its own transaction and result list,
  // so a second attempt carries nothing over from the first.
  return withSetUp(pluvPath, user, "RelateQuotes",
                   [&] { return retriedAfterTableChange([&] { return relateQuotes(parent, child); }); });
}

}  // namespace n_vesta
