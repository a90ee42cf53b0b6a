// The stock tables: rolls `RollInventory` (amounts in the roll unit; `Amt_Avail` × `Width` is
// what is left to assign), stock items `ItemInventory` (one row per item number and sequence),
// the posting histories `RollHst` and `ItemHst`, the barcodes `PLUVBarCode`, the purchase-order
// lines `PurOrder`, the price list `Pricelist` and the tax rates `TaxRate`. Tables of the SQL
// database kind; the view `dbo.CombineInv` (made with the tables) shows rolls and items as one.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The lists here use only F of the three names passed in. Keep notes outside a list: the
// backslashes join its lines before comments are removed, so a note begun with two slashes would
// swallow the fields after it.
#define ROLL_INVENTORY_FIELDS(F, G, X) \
  F(SeqNum, rt::Long)                  \
  F(Roll_Num, rt::CString<49>)         \
  F(Pr_Code, rt::CString<4>)           \
  F(Store, rt::Long)                   \
  F(Style, rt::CString<81>)            \
  F(Color, rt::CString<81>)            \
  F(Style_Num, rt::CString<49>)        \
  F(ColorNum, rt::CString<81>)         \
  F(Lot, rt::CString<49>)              \
  F(Supplier, rt::CString<81>)         \
  F(Manf, rt::CString<81>)             \
  F(Width, rt::Real)                   \
  F(Length, rt::Real)                  \
  F(Inital_Amt, rt::Real)              \
  F(Used, rt::Real)                    \
  F(Resv, rt::Real)                    \
  F(Amt_Avail, rt::Real)               \
  F(PONumber, rt::CString<13>)         \
  F(Unit_Price, rt::Real)              \
  F(Units, rt::CString<5>)             \
  F(Location, rt::CString<13>)         \
  F(Date_Rcvd, rt::CString<9>)         \
  F(Sidemark, rt::CString<21>)         \
  F(Collection, rt::CString<81>)       \
  F(PrivCollection, rt::CString<81>)   \
  F(SerialNo, rt::CString<41>)         \
  F(LadingNum, rt::CString<13>)        \
  F(Load, rt::Real)                    \
  F(Freight, rt::Real)                 \
  F(Grs_Cost, rt::Real)                \
  F(Net_Cost, rt::Real)
// The list order is the byte order of the record. The asserted sizes of the invoice records show
// no padding, with Long taking 4 bytes and Real 8, so `Roll_Num` starts at byte 4 and `Pr_Code` at
// 4 + 49 = 53.
RT_RECORD(RollInventoryRecord, ROLL_INVENTORY_FIELDS)
inline constexpr rt::KeyDecl RIN_KSeqNum{"RIN:KSeqNum", "SeqNum", rt::keyUnique | rt::keyPrimary};
// `Roll_Num` may repeat, so a read by this key can meet several rolls; `SeqNum` is what tells one
// row from another.
inline constexpr rt::KeyDecl RIN_KRollNum{"RIN:KRollNum", "Roll_Num", rt::keyDuplicates};
// The table keeps the addresses of its layout and keys, so these must be declared before it. As
// `inline constexpr` objects they have one address in all source files that include the header.
inline constexpr rt::TableDecl RollInventoryDecl{.label = "RollInventory",
                                                 .prefix = "RIN",
                                                 .driver = rt::Driver::MsSql,
                                                 .file = "dbo.RollInventory",
                                                 .layout = &RollInventoryRecordLayout,
                                                 .keys = {&RIN_KSeqNum, &RIN_KRollNum}};
// Checked while compiling: a declaration that `rt::valid` rejects stops the build instead of
// failing at run time.
static_assert(rt::valid(RollInventoryDecl));
// Each thread has its own `RollInventory` and record buffer `RIN`. Functions on the same thread
// share that buffer, so reading another roll overwrites the row a caller may still be using.
RT_THREAD_TABLE(RollInventory, RIN, RollInventoryRecord, RollInventoryDecl)

#define ITEM_INVENTORY_FIELDS(F, G, X) \
  F(SystemRefNum, rt::Long)            \
  F(Item_Num, rt::CString<49>)         \
  F(SeqNum, rt::Long)                  \
  F(Pr_Code, rt::CString<4>)           \
  F(Store, rt::Long)                   \
  F(Style, rt::CString<81>)            \
  F(Color, rt::CString<81>)            \
  F(Style_Num, rt::CString<49>)        \
  F(ColorNum, rt::CString<81>)         \
  F(Lot, rt::CString<49>)              \
  F(Supplier, rt::CString<81>)         \
  F(Manf, rt::CString<81>)             \
  F(Width, rt::CString<9>)             \
  F(Length, rt::CString<9>)            \
  F(Inital_Amt, rt::Real)              \
  F(Used, rt::Real)                    \
  F(Resv, rt::Real)                    \
  F(Qty_Avail, rt::Real)               \
  F(PONumber, rt::CString<13>)         \
  F(Unit_Price, rt::Real)              \
  F(Units, rt::CString<5>)             \
  F(Location, rt::CString<13>)         \
  F(Date_Rcvd, rt::CString<9>)         \
  F(Sidemark, rt::CString<21>)         \
  F(Collection, rt::CString<81>)       \
  F(PrivCollection, rt::CString<81>)   \
  F(SerialNo, rt::CString<41>)         \
  F(LadingNum, rt::CString<13>)        \
  F(Load, rt::Real)                    \
  F(Freight, rt::Real)                 \
  F(Grs_Cost, rt::Real)                \
  F(Net_Cost, rt::Real)
RT_RECORD(ItemInventoryRecord, ITEM_INVENTORY_FIELDS)
inline constexpr rt::KeyDecl IIN_KSystemRefNum{"IIN:KSystemRefNum", "SystemRefNum", rt::keyUnique | rt::keyPrimary};
// Number and sequence together name a stock item: item A with sequences 1 and 2 is two rows. This
// key allows duplicates and so does not enforce the pair; only `SystemRefNum` is unique.
inline constexpr rt::KeyDecl IIN_KItem{"IIN:KItem", "Item_Num SeqNum", rt::keyDuplicates};
// Item rows resemble roll rows but are not interchangeable: `Width` and `Length` are texts here
// and Reals in a roll, and the available amount is `Qty_Avail`, not `Amt_Avail`.
inline constexpr rt::TableDecl ItemInventoryDecl{.label = "ItemInventory",
                                                 .prefix = "IIN",
                                                 .driver = rt::Driver::MsSql,
                                                 .file = "dbo.ItemInventory",
                                                 .layout = &ItemInventoryRecordLayout,
                                                 .keys = {&IIN_KSystemRefNum, &IIN_KItem}};
static_assert(rt::valid(ItemInventoryDecl));
RT_THREAD_TABLE(ItemInventory, IIN, ItemInventoryRecord, ItemInventoryDecl)

// One posting of a roll or item: the invoice line, what was done ("R" reserved, "C" cut,
// "D" delivered, "U" given back) and the amount.
#define INVENTORY_HISTORY_FIELDS(F, G, X) \
  F(InventNum, rt::CString<49>)           \
  F(SeqNum, rt::Long)                     \
  F(Inv_Num, rt::CString<9>)              \
  F(Line_Num, rt::Short)                  \
  F(Action, rt::CString<2>)               \
  F(Amount, rt::Real)                     \
  F(Hst_Date, rt::CString<9>)
RT_RECORD(InventoryHistoryRecord, INVENTORY_HISTORY_FIELDS)
inline constexpr rt::KeyDecl RHS_KInvent{"RHS:KInvent", "InventNum", rt::keyDuplicates};
// `InventNum` is the whole key, so postings with different `SeqNum` values lie together under one
// number; code that wants a single `SeqNum` must compare it itself.
inline constexpr rt::TableDecl RollHstDecl{.label = "RollHst",
                                           .prefix = "RHS",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.RollHst",
                                           .layout = &InventoryHistoryRecordLayout,
                                           .keys = {&RHS_KInvent}};
static_assert(rt::valid(RollHstDecl));
RT_THREAD_TABLE(RollHst, RHS, InventoryHistoryRecord, RollHstDecl)
inline constexpr rt::KeyDecl IHS_KInvent{"IHS:KInvent", "InventNum SeqNum", rt::keyDuplicates};
// With `SeqNum` in the key, the postings of one item can be read without passing those of its
// other sequences. The layout is shared with `RollHst`, so a field added to the list changes both
// tables.
inline constexpr rt::TableDecl ItemHstDecl{.label = "ItemHst",
                                           .prefix = "IHS",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.ItemHst",
                                           .layout = &InventoryHistoryRecordLayout,
                                           .keys = {&IHS_KInvent}};
static_assert(rt::valid(ItemHstDecl));
RT_THREAD_TABLE(ItemHst, IHS, InventoryHistoryRecord, ItemHstDecl)

#define PLUV_BARCODE_FIELDS(F, G, X) \
  F(PLUVBarcode, rt::CString<101>)   \
  F(SystemRefNum, rt::Long)
RT_RECORD(PluvBarCodeRecord, PLUV_BARCODE_FIELDS)
inline constexpr rt::KeyDecl PBC_KBarcode{"PBC:KBarcode", "PLUVBarcode", rt::keyDuplicates};
// The key admits duplicates, so one barcode can lead to several `SystemRefNum` values, and a
// lookup must not take the first row for the only one.
inline constexpr rt::TableDecl PLUVBarCodeDecl{.label = "PLUVBarCode",
                                               .prefix = "PBC",
                                               .driver = rt::Driver::MsSql,
                                               .file = "dbo.PLUVBarCode",
                                               .layout = &PluvBarCodeRecordLayout,
                                               .keys = {&PBC_KBarcode}};
static_assert(rt::valid(PLUVBarCodeDecl));

// Text sizes differ from the stock tables: `Pr_Code` is one byte shorter than in rolls and items,
// and `Units` has 11 bytes against 5. A three-letter code that fits a roll does not fit here with
// its terminator.
#define PUR_ORDER_FIELDS(F, G, X) \
  F(PoNum, rt::CString<9>)        \
  F(Pr_Code, rt::CString<3>)      \
  F(StyleItem, rt::CString<81>)   \
  F(ColorDesc, rt::CString<81>)   \
  F(PoLength, rt::Real)           \
  F(Width, rt::Real)              \
  F(AmtOrdered, rt::Real)         \
  F(Units, rt::CString<11>)       \
  F(OrderDate, rt::CString<9>)    \
  F(PromiseDate, rt::CString<9>)
RT_RECORD(PurOrderRecord, PUR_ORDER_FIELDS)
inline constexpr rt::KeyDecl PUR_KOrderDate{"PUR:KOrderDate", "OrderDate", rt::keyDuplicates};
// The one key is not unique and lacks `PoNum`, so it orders the rows but cannot single one out.
// `OrderDate` is text, and text order follows the calendar only when the year comes first, then
// month and day.
inline constexpr rt::TableDecl PurOrderDecl{.label = "PurOrder",
                                            .prefix = "PUR",
                                            .driver = rt::Driver::MsSql,
                                            .file = "dbo.PurOrder",
                                            .layout = &PurOrderRecordLayout,
                                            .keys = {&PUR_KOrderDate}};
static_assert(rt::valid(PurOrderDecl));

// A price-list row; `SpecialPrice` above 0 is the special price of the row.
#define PRICELIST_FIELDS(F, G, X) \
  F(SeqNum, rt::Long)             \
  F(Pr_Code, rt::CString<4>)      \
  F(Price, rt::Real)              \
  F(SpecialPrice, rt::Real)
// A `SpecialPrice` of 0 stands for none: `Price` 24.99 with `SpecialPrice` 19.99 has a special
// price, with 0 it has none, and a special price of 0.00 cannot be expressed.
RT_RECORD(PricelistRecord, PRICELIST_FIELDS)
inline constexpr rt::KeyDecl PRC_KSeqNum{"PRC:KSeqNum", "SeqNum", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl PricelistDecl{.label = "Pricelist",
                                             .prefix = "PRC",
                                             .driver = rt::Driver::MsSql,
                                             .file = "dbo.Pricelist",
                                             .layout = &PricelistRecordLayout,
                                             .keys = {&PRC_KSeqNum}};
static_assert(rt::valid(PricelistDecl));

// The tax rates in percent of a store, for one zip code or (blank zip) for the rest.
#define TAX_RATE_FIELDS(F, G, X) \
  F(Store, rt::Long)             \
  F(Zip, rt::CString<11>)        \
  F(SalesRate, rt::Real)         \
  F(MiscRate, rt::Real)          \
  F(UseRate, rt::Real)
RT_RECORD(TaxRateRecord, TAX_RATE_FIELDS)
inline constexpr rt::KeyDecl TXR_KStoreZip{"TXR:KStoreZip", "Store Zip", rt::keyUnique | rt::keyPrimary};
// A store and zip pair occurs once, the blank zip included, so a store has at most one row for the
// rest. A lookup has to try the exact zip first and then the blank one.
inline constexpr rt::TableDecl TaxRateDecl{.label = "TaxRate",
                                           .prefix = "TXR",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.TaxRate",
                                           .layout = &TaxRateRecordLayout,
                                           .keys = {&TXR_KStoreZip}};
static_assert(rt::valid(TaxRateDecl));
