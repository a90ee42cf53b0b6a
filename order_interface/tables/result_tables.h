// The SQL result tables of the order interface library: record buffers that its statements read
// rows into, one per thread, bound to the thread's owner. They are never opened by a file name of
// their own: only their records and field names are used (the field names become the element names
// of the documents the exports write).
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The library's private one-field table: the first column of a probe statement.
#define NVESTA_PRIVATE_FIELDS(F, G, X) F(Value, rt::CString<256>)
RT_RECORD(NVestaPrivateRecord, NVESTA_PRIVATE_FIELDS)
inline constexpr rt::TableDecl NVestaPrivateDecl{
    .label = "NVestaPrivate", .prefix = "NVP", .driver = rt::Driver::MsSql, .layout = &NVestaPrivateRecordLayout};
static_assert(rt::valid(NVestaPrivateDecl));
RT_THREAD_TABLE(NVestaPrivate, NVP, NVestaPrivateRecord, NVestaPrivateDecl)

// A job city of the city list; 84 bytes.
#define CITY_RESULT_FIELDS(F, G, X) \
  F(JOB_CITY, rt::CString<31>)      \
  F(JOB_STATE, rt::CString<11>)     \
  F(JOB_COUNTY, rt::CString<31>)    \
  F(ZIPCODE, rt::CString<11>)
RT_RECORD(CityResultRecord, CITY_RESULT_FIELDS)
static_assert(sizeof(CityResultRecord) == 84);
inline constexpr rt::TableDecl CityResultDecl{
    .label = "CityResult", .prefix = "CTR", .driver = rt::Driver::MsSql, .layout = &CityResultRecordLayout};
static_assert(rt::valid(CityResultDecl));
RT_THREAD_TABLE(CityResult, CTR, CityResultRecord, CityResultDecl)

// A store of the parameters document; 260 bytes.
#define STORE_LIST_FIELDS(F, G, X) \
  F(STORE, rt::Long)               \
  F(STOREDISPLAY, rt::CString<4>)  \
  F(STORENAME, rt::CString<81>)    \
  F(USEDBYUSEROE, rt::Byte)        \
  F(USEDBYUSERINV, rt::Byte)       \
  F(ADDRESS1, rt::CString<31>)     \
  F(ADDRESS2, rt::CString<31>)     \
  F(CITY, rt::CString<31>)         \
  F(STATE, rt::CString<6>)         \
  F(ZIP, rt::CString<11>)          \
  F(COUNTY, rt::CString<31>)       \
  F(TELEPHONE, rt::CString<13>)    \
  F(FAX, rt::CString<13>)          \
  F(TAXMETHOD, rt::CString<2>)
RT_RECORD(StoreListRecord, STORE_LIST_FIELDS)
static_assert(sizeof(StoreListRecord) == 260);
inline constexpr rt::TableDecl StoreListDecl{
    .label = "StoreList", .prefix = "STL", .driver = rt::Driver::MsSql, .layout = &StoreListRecordLayout};
static_assert(rt::valid(StoreListDecl));
RT_THREAD_TABLE(StoreList, STL, StoreListRecord, StoreListDecl)

// The price-level labels of a store; 403 bytes.
#define PRICE_LABEL_FIELDS(F, G, X) \
  F(PRICELABEL1, rt::CString<31>)   \
  F(PRICELABEL2, rt::CString<31>)   \
  F(PRICELABEL3, rt::CString<31>)   \
  F(PRICELABEL4, rt::CString<31>)   \
  F(PRICELABEL5, rt::CString<31>)   \
  F(PRICELABEL6, rt::CString<31>)   \
  F(PRICELABEL7, rt::CString<31>)   \
  F(PRICELABEL8, rt::CString<31>)   \
  F(PRICELABEL9, rt::CString<31>)   \
  F(PRICELABEL10, rt::CString<31>)  \
  F(PRICELABEL11, rt::CString<31>)  \
  F(PRICELABEL12, rt::CString<31>)  \
  F(SRP, rt::CString<31>)
RT_RECORD(PriceLabelRecord, PRICE_LABEL_FIELDS)
static_assert(sizeof(PriceLabelRecord) == 403);
inline constexpr rt::TableDecl PriceLabelDecl{
    .label = "PriceLabel", .prefix = "PRL", .driver = rt::Driver::MsSql, .layout = &PriceLabelRecordLayout};
static_assert(rt::valid(PriceLabelDecl));
RT_THREAD_TABLE(PriceLabel, PRL, PriceLabelRecord, PriceLabelDecl)

// The totals of an invoice or quote row, one `Total` element of the totals document.
#define TOTALS_ROW_FIELDS(F, G, X) \
  F(Inv_Num, rt::CString<9>)       \
  F(Mat_Only, rt::Real)            \
  F(Labor, rt::Real)               \
  F(MiscCharge, rt::Real)          \
  F(CC_Tax, rt::Real)              \
  F(MiscTax, rt::Real)             \
  F(Inv_Total, rt::Real)           \
  F(Grand_Inv_Total, rt::Real)     \
  F(Balance, rt::Real)
RT_RECORD(TotalsRowRecord, TOTALS_ROW_FIELDS)
static_assert(sizeof(TotalsRowRecord) == 73);
inline constexpr rt::TableDecl TotalsRowDecl{
    .label = "TotalsRow", .prefix = "TOT", .driver = rt::Driver::MsSql, .layout = &TotalsRowRecordLayout};
static_assert(rt::valid(TotalsRowDecl));
RT_THREAD_TABLE(TotalsRow, TOT, TotalsRowRecord, TotalsRowDecl)

// The invoice a payment is posted against.
#define PAYMENT_INVOICE_FIELDS(F, G, X) \
  F(SeqNum, rt::Long)                   \
  F(Cust_Name, rt::CString<81>)         \
  F(Store, rt::Long)                    \
  F(Inv_Date, rt::CString<9>)           \
  F(Del_Date, rt::CString<9>)           \
  F(Balance, rt::Real)
RT_RECORD(PaymentInvoiceRecord, PAYMENT_INVOICE_FIELDS)
static_assert(sizeof(PaymentInvoiceRecord) == 115);
inline constexpr rt::TableDecl PaymentInvoiceDecl{
    .label = "PaymentInvoice", .prefix = "PIN", .driver = rt::Driver::MsSql, .layout = &PaymentInvoiceRecordLayout};
static_assert(rt::valid(PaymentInvoiceDecl));
RT_THREAD_TABLE(PaymentInvoice, PIN, PaymentInvoiceRecord, PaymentInvoiceDecl)

// The enciphered card fields of a recurring receivable.
#define CARD_ROW_FIELDS(F, G, X)    \
  F(cc_Refno, rt::CString<201>)     \
  F(cc_ExpDate, rt::CString<201>)   \
  F(cc_Cvv, rt::CString<201>)       \
  F(cc_BillAddr1, rt::CString<201>) \
  F(cc_Zip, rt::CString<201>)
RT_RECORD(CardRowRecord, CARD_ROW_FIELDS)
static_assert(sizeof(CardRowRecord) == 1005);
inline constexpr rt::TableDecl CardRowDecl{
    .label = "CardRow", .prefix = "CRD", .driver = rt::Driver::MsSql, .layout = &CardRowRecordLayout};
static_assert(rt::valid(CardRowDecl));
RT_THREAD_TABLE(CardRow, CRD, CardRowRecord, CardRowDecl)

// A stock row found for a barcode (the columns of CombineInv, then the price-list and colour
// sequence numbers and the costs).
#define INVENTORY_ROW_FIELDS(F, G, X) \
  F(SysRefNum, rt::Long)              \
  F(Store, rt::Long)                  \
  F(Pr_Code, rt::CString<4>)          \
  F(Style, rt::CString<81>)           \
  F(Color, rt::CString<81>)           \
  F(Style_Num, rt::CString<49>)       \
  F(ColorNum, rt::CString<81>)        \
  F(Roll_Num, rt::CString<49>)        \
  F(SeqNum, rt::Long)                 \
  F(Lot, rt::CString<49>)             \
  F(Supplier, rt::CString<81>)        \
  F(Manf, rt::CString<81>)            \
  F(Width, rt::CString<9>)            \
  F(Length, rt::CString<9>)           \
  F(Inital_Amt, rt::Real)             \
  F(Used, rt::Real)                   \
  F(Resv, rt::Real)                   \
  F(Avail, rt::Real)                  \
  F(PONumber, rt::CString<13>)        \
  F(Unit_Price, rt::Real)             \
  F(Units, rt::CString<5>)            \
  F(Location, rt::CString<13>)        \
  F(Date_Rcvd, rt::CString<9>)        \
  F(Sidemark, rt::CString<21>)        \
  F(Collection, rt::CString<81>)      \
  F(PrivCollection, rt::CString<81>)  \
  F(SerialNo, rt::CString<41>)        \
  F(LadingNum, rt::CString<13>)       \
  F(PriceListSeqNum, rt::Long)        \
  F(ColorSeqNum, rt::Long)            \
  F(Load, rt::Real)                   \
  F(Freight, rt::Real)                \
  F(Grs_Cost, rt::Real)
RT_RECORD(InventoryRowRecord, INVENTORY_ROW_FIELDS)
inline constexpr rt::TableDecl InventoryRowDecl{
    .label = "InventoryRow", .prefix = "IVR", .driver = rt::Driver::MsSql, .layout = &InventoryRowRecordLayout};
static_assert(rt::valid(InventoryRowDecl));
RT_THREAD_TABLE(InventoryRow, IVR, InventoryRowRecord, InventoryRowDecl)

// The three costs of a stock row.
#define STOCK_COST_FIELDS(F, G, X) \
  F(Load, rt::Real)                \
  F(Freight, rt::Real)             \
  F(Grs_Cost, rt::Real)
RT_RECORD(StockCostRecord, STOCK_COST_FIELDS)
inline constexpr rt::TableDecl StockCostDecl{
    .label = "StockCost", .prefix = "SCO", .driver = rt::Driver::MsSql, .layout = &StockCostRecordLayout};
static_assert(rt::valid(StockCostDecl));
RT_THREAD_TABLE(StockCost, SCO, StockCostRecord, StockCostDecl)

// A purchase-order line of the ordered-inventory document, one `PO_Line_Info` element.
#define PO_LINE_INFO_FIELDS(F, G, X) \
  F(Salesman1, rt::CString<31>)      \
  F(Inv_Num, rt::CString<9>)         \
  F(Pr_Code, rt::CString<3>)         \
  F(StyleItem, rt::CString<81>)      \
  F(ColorDesc, rt::CString<81>)      \
  F(PoLength, rt::Real)              \
  F(Width, rt::Real)                 \
  F(AmtOrdered, rt::Real)            \
  F(Units, rt::CString<11>)          \
  F(OrderDate, rt::CString<9>)       \
  F(PromiseDate, rt::CString<9>)
RT_RECORD(PoLineInfoRecord, PO_LINE_INFO_FIELDS)
inline constexpr rt::TableDecl PoLineInfoDecl{
    .label = "PoLineInfo", .prefix = "POL", .driver = rt::Driver::MsSql, .layout = &PoLineInfoRecordLayout};
static_assert(rt::valid(PoLineInfoDecl));
RT_THREAD_TABLE(PoLineInfo, POL, PoLineInfoRecord, PoLineInfoDecl)

// The pre-job costs of an invoice or quote, written as JSON.
#define JOB_COST_FIELDS(F, G, X) \
  F(Inv_Num, rt::CString<9>)     \
  F(GP_Precent, rt::Real)        \
  F(GrsProfit, rt::Real)         \
  F(TotalTrans, rt::Real)        \
  F(NetSale, rt::Real)           \
  F(MatGrsCost, rt::Real)        \
  F(LaborCost, rt::Real)         \
  F(FreightCost, rt::Real)       \
  F(Load, rt::Real)              \
  F(MiscOverheadCost, rt::Real)  \
  F(MiscExtCost, rt::Real)       \
  F(TaxCost, rt::Real)           \
  F(ReferralTotal, rt::Real)
RT_RECORD(JobCostRecord, JOB_COST_FIELDS)
