// Every SQL statement of the order interface library, written once for PostgreSQL. Values are
// bound as $1, $2 ...; no text, number or name from a host ever becomes part of a statement.
// Unquoted names are folded to lower case by the server, as the tables are created; `user` is a
// reserved word and so quoted.
#pragma once

#include <string>
#include <string_view>

namespace statements {

// GETPARAMETERS: the user's data-set name; $1 the user name.
inline constexpr std::string_view GetPLUVName = "SELECT PLUVName FROM dbo.UserList WHERE \"user\" = $1";
// GETPARAMETERS: the full name of a job type; $1 the job type.
inline constexpr std::string_view CustomerTypeFullName = "SELECT JobTypeFullName FROM dbo.JobType WHERE JobType = $1";
// GETPARAMETERS: the active stores, into the store-list result table.
inline constexpr std::string_view ActiveStores =
    "SELECT Store,'',StoreName,0,0,Address1,Address2,City,State,Zip,County,Telephone,Fax,TaxMethod "
    "FROM dbo.Store WHERE InActive = 0 ORDER BY Store";
// GETPARAMETERS: a store's price-level labels; $1 the store number.
inline constexpr std::string_view StorePriceLabels =
    "SELECT PriceLabel1,PriceLabel2,PriceLabel3,PriceLabel4,PriceLabel5,PriceLabel6,PriceLabel7,PriceLabel8,"
    "PriceLabel9,PriceLabel10,PriceLabel11,PriceLabel12,PriceLabelSRP FROM dbo.PriceLabels WHERE Store = $1";
// GETCITYLIST: the job cities in the order of their names.
inline constexpr std::string_view CityList =
    "SELECT Job_City,Job_State,Job_County,ZipCode FROM dbo.County ORDER BY Job_City";
// KLSETUP: the probe read of the suite's login.
inline constexpr std::string_view PayablesCount = "SELECT count(*) FROM dbo.ActsPay";

// The line exports: a lock on a table's name ($1) until the transaction ends, under which the
// workstation's TLine table is made.
inline constexpr std::string_view LockTableName = "SELECT pg_advisory_xact_lock(hashtext($1))";

// ASSIGNINVENTORYTOLINES. A line's status; $1 the status, $2 the invoice, $3 the line.
inline constexpr std::string_view ChangeLineStatus =
    "UPDATE dbo.CustLine SET Status = $1 WHERE Inv_Num = $2 AND Line_Num = $3";
// The rows of a roll ($1 the roll number), counted and locked until the line's transaction ends.
inline constexpr std::string_view LockRoll =
    "SELECT count(*) FROM (SELECT 1 FROM dbo.RollInventory WHERE Roll_Num = $1 FOR UPDATE) AS roll";
// What is left of a roll to assign.
inline constexpr std::string_view RollAvailable =
    "SELECT Amt_Avail * Width FROM dbo.RollInventory WHERE Roll_Num = $1 ORDER BY SeqNum LIMIT 1";
// The rows of an item ($1 the item number, $2 its sequence number), counted and locked.
inline constexpr std::string_view LockItem =
    "SELECT count(*) FROM (SELECT 1 FROM dbo.ItemInventory WHERE Item_Num = $1 AND SeqNum = $2 FOR UPDATE) AS item";
inline constexpr std::string_view ItemAvailable =
    "SELECT Qty_Avail FROM dbo.ItemInventory WHERE Item_Num = $1 AND SeqNum = $2 ORDER BY SystemRefNum LIMIT 1";
// The cost columns a line takes from its roll or item, in the order they are read.
inline constexpr std::string_view CostColumns[] = {"Grs_Cost", "Net_Cost", "Freight"};
// A cost column of a roll ($1 the roll number) or an item ($1, $2); `column` one of CostColumns.
std::string rollCost(std::string_view column);
std::string itemCost(std::string_view column);
// The work-order line of an invoice line gets its roll or item; $1 the number, $2 the invoice,
// $3 the line.
inline constexpr std::string_view UpdateWorkOrderInventory =
    "UPDATE dbo.WOLine SET InventNum = $1 WHERE Inv_Num = $2 AND Line_Num = $3";
// Lines of an invoice ($1) and number ($2) in a status ($3).
inline constexpr std::string_view CountLinesInStatus =
    "SELECT count(*) FROM dbo.CustLine WHERE Inv_Num = $1 AND Line_Num = $2 AND Status = $3";

// PROCESSDELIVERYTICKET: the cut lines of an invoice ($1) delivered.
inline constexpr std::string_view DeliverCutLines =
    "UPDATE dbo.CustLine SET Status = 'D' WHERE Inv_Num = $1 AND Status = 'C'";

// MAKEPAYMENT: the invoice of a payment; $1 the invoice, $2 the invoice types (an array).
inline constexpr std::string_view PaymentInvoice =
    "SELECT SeqNum,Cust_Name,Store,Inv_Date,Del_Date,Balance FROM dbo.Header WHERE Inv_Num = $1 AND Inv_Type = ANY($2)";
inline constexpr std::string_view PaymentInvoiceTypes = "{\"\",W}";
// GETCREDITCARDINFOFROMRECURAR: the enciphered card fields; $1 the record number.
inline constexpr std::string_view RecurringCard =
    "SELECT cc_Refno,cc_ExpDate,cc_Cvv,cc_BillAddr1,cc_Zip FROM dbo.Recur_AR_Head WHERE SeqNum = $1";

// FELDAMO_EXT and TOTALQUOTE_EXT; $1 the number, $2 the invoice types (an array).
inline constexpr std::string_view InvoiceTotalTypes = "{\"\",L,W}";
inline constexpr std::string_view CountInvoices =
    "SELECT count(*) FROM dbo.Header WHERE Inv_Num = $1 AND Inv_Type = ANY($2)";
inline constexpr std::string_view CountQuotes = "SELECT count(*) FROM dbo.Estimate WHERE Inv_Num = $1";
inline constexpr std::string_view InvoiceTotals =
    "SELECT Inv_Num,Mat_Only,Labor,MiscCharge,CC_Tax,MiscTax,Inv_Total,Grand_Inv_Total,Balance FROM dbo.Header "
    "WHERE Inv_Num = $1 AND Inv_Type = ANY($2) ORDER BY SeqNum";
inline constexpr std::string_view QuoteTotals =
    "SELECT Inv_Num,Mat_Only,Labor,MiscCharge,CC_Tax,MiscTax,Inv_Total,Grand_Inv_Total,Balance FROM dbo.Estimate "
    "WHERE Inv_Num = $1 ORDER BY SeqNum";

// GETINVENTORYFROMBARCODE: the stock rows, followed by the filter's conditions.
inline constexpr std::string_view BarcodeInventory =
    "SELECT SysRefNum, Store, Pr_code, Style, Color, Style_Num, ColorNum, Roll_Num, SeqNum, Lot, Supplier, Manf, "
    "Width, Length, Inital_Amt, Used, Resv, Avail, PONumber, Unit_Price, Units, Location, Date_Rcvd, Sidemark, "
    "Collection, PrivCollection, SerialNo, LadingNum FROM dbo.CombineInv WHERE ";
// The filter's conditions, their values as "?": a maker's code or roll tag (the barcode's number,
// the item product-code range, the inventory stores as an array), stock left, stock received,
// an item's system reference, a product code and roll number.
inline constexpr std::string_view BarcodeOfStock =
    "SysRefNum IN (SELECT SystemRefNum FROM dbo.PLUVBarCode WHERE PLUVBarcode = ?) AND (Pr_Code BETWEEN ? AND ?) "
    "AND Store = ANY(?::bigint[])";
inline constexpr std::string_view StockLeft = "(Avail > 0) OR (Resv > 0)";
inline constexpr std::string_view StockReceived = "Date_Rcvd <> ?";
inline constexpr std::string_view StockOfSystemRefNum = "SysRefNum = ?";
inline constexpr std::string_view StockOfRoll = "Pr_Code = ? AND Roll_Num = ?";
// The costs of an item ($1 its system reference) and a roll ($1 its sequence number).
inline constexpr std::string_view ItemStockCosts =
    "SELECT Load,Freight,Grs_Cost FROM dbo.ItemInventory WHERE SystemRefNum = $1";
inline constexpr std::string_view RollStockCosts =
    "SELECT Load,Freight,Grs_Cost FROM dbo.RollInventory WHERE SeqNum = $1";

// INVENTORYORDERED: purchase-order lines of stock orders; $1, $2 the first and last order date.
inline constexpr std::string_view InventoryOrdered =
    "SELECT B.Salesman1,B.Inv_Num,A.Pr_Code,A.StyleItem,A.ColorDesc,A.PoLength,A.Width,A.AmtOrdered,A.Units,"
    "A.OrderDate,A.PromiseDate FROM dbo.PurOrder A JOIN dbo.Header B ON A.PoNum = B.Inv_Num AND B.Inv_Type = '' "
    "WHERE A.OrderDate BETWEEN $1 AND $2 ORDER BY B.Salesman1,B.Inv_Num";

// GETREFERRALPRICING: the product code of a price-list row; $1 its sequence number.
inline constexpr std::string_view PriceListCode = "SELECT Pr_Code FROM dbo.Pricelist WHERE SeqNum = $1";

// RELATEQUOTES: $1 the parent quote, $2 the child.
inline constexpr std::string_view RelateParent =
    "UPDATE dbo.Estimate SET OrigQuoteNum = $1, SubQuote = 1 WHERE Inv_Num = $1 AND SubQuote = 0";
inline constexpr std::string_view RelateChild =
    "UPDATE dbo.Estimate SET OrigQuoteNum = $1, SubQuote = 1 WHERE Inv_Num = $2 AND SubQuote = 0";

}  // namespace statements
