// The documents the import classes store: headers of orders, quotes, claims and estimates, their
// lines and work-order lines, the sales leads `CMUPS` and the API locks that guard a document
// while a host edits it. Tables of the SQL database kind; the import classes keep one instance per
// thread while they work.
#pragma once

#include "runtime/data/declaration.h"

// The one header layout for orders, quotes, claims and estimates, so a field added here is
// expected in all four SQL tables. importRows fills EnteredBy from its user and HeaderOption from
// its option, finding both by these names.
#define DOCUMENT_HEADER_FIELDS(F, G, X) \
  F(DocNumber, rt::CString<21>)         \
  F(CustomerName, rt::CString<61>)      \
  F(Store, rt::Long)                    \
  F(HeaderOption, rt::CString<31>)      \
  F(EnteredBy, rt::CString<101>)
// The fields lie without padding: 21 + 61 + 4 + 31 + 101 = 218 bytes. A changed field length must
// change the assertion below with it.
RT_RECORD(DocumentHeaderRecord, DOCUMENT_HEADER_FIELDS)
static_assert(sizeof(DocumentHeaderRecord) == 218);

// Shared by plain lines and work-order lines. The two Real fields take 8 bytes each, so the record
// has 21 + 4 + 21 + 8 + 8 + 101 = 163 bytes.
#define DOCUMENT_LINE_FIELDS(F, G, X) \
  F(DocNumber, rt::CString<21>)       \
  F(LineNumber, rt::Long)             \
  F(ProductCode, rt::CString<21>)     \
  F(Quantity, rt::Real)               \
  F(Price, rt::Real)                  \
  F(EnteredBy, rt::CString<101>)
RT_RECORD(DocumentLineRecord, DOCUMENT_LINE_FIELDS)
static_assert(sizeof(DocumentLineRecord) == 163);

// A document number can be stored once per header table; importRows reports a second add as a row
// already stored.
inline constexpr rt::KeyDecl DOC_KNumber{"DOC:KNumber", "DocNumber", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::KeyDecl DLN_KLine{"DLN:KLine", "DocNumber LineNumber", rt::keyUnique | rt::keyPrimary};

// Only the label and the SQL table name differ between header tables; prefix, layout and key are
// the same, so code written for one header works on the others.
constexpr rt::TableDecl documentHeaderDecl(std::string_view label, std::string_view file) {
  return {.label = label,
          .prefix = "DOC",
          .driver = rt::Driver::MsSql,
          .file = file,
          .layout = &DocumentHeaderRecordLayout,
          .keys = {&DOC_KNumber}};
}
// The same pattern for line tables, with the line layout and its two-part key.
constexpr rt::TableDecl documentLineDecl(std::string_view label, std::string_view file) {
  return {.label = label,
          .prefix = "DLN",
          .driver = rt::Driver::MsSql,
          .file = file,
          .layout = &DocumentLineRecordLayout,
          .keys = {&DLN_KLine}};
}

inline constexpr rt::TableDecl OrderHeaderDecl = documentHeaderDecl("OrderHeader", "dbo.OrderHeader");
inline constexpr rt::TableDecl OrderLinesDecl = documentLineDecl("OrderLines", "dbo.OrderLines");
inline constexpr rt::TableDecl OrderWOLinesDecl = documentLineDecl("OrderWOLines", "dbo.OrderWOLines");
inline constexpr rt::TableDecl QuoteHeaderDecl = documentHeaderDecl("QuoteHeader", "dbo.QuoteHeader");
inline constexpr rt::TableDecl QuoteLinesDecl = documentLineDecl("QuoteLines", "dbo.QuoteLines");
inline constexpr rt::TableDecl QuoteWOLinesDecl = documentLineDecl("QuoteWOLines", "dbo.QuoteWOLines");
inline constexpr rt::TableDecl ClaimHeaderDecl = documentHeaderDecl("ClaimHeader", "dbo.ClaimHeader");
inline constexpr rt::TableDecl ClaimLinesDecl = documentLineDecl("ClaimLines", "dbo.ClaimLines");
inline constexpr rt::TableDecl ClaimWOLinesDecl = documentLineDecl("ClaimWOLines", "dbo.ClaimWOLines");
// Estimates have a header and a line table only, with no work-order lines declared.
inline constexpr rt::TableDecl EstimateHeaderDecl = documentHeaderDecl("EstimateHeader", "dbo.EstimateHeader");
inline constexpr rt::TableDecl EstimateLinesDecl = documentLineDecl("EstimateLines", "dbo.EstimateLines");

// A sales lead. The order of its fields is the order the lead export fills them in.
#define CMUPS_FIELDS(F, G, X)     \
  F(EnteredDate, rt::String<8>)   \
  F(EnteredBy, rt::CString<101>)  \
  F(ChangedDate, rt::String<8>)   \
  F(ChangedBy, rt::CString<101>)  \
  F(Active, rt::Byte)             \
  F(SalesPerson, rt::Long)        \
  F(Description, rt::CString<31>) \
  F(LeadSource, rt::Byte)         \
  F(Amount, rt::Real)             \
  F(EnteredTime, rt::String<8>)   \
  F(ChangedTime, rt::String<8>)   \
  F(LeadKind, rt::Long)           \
  F(Priority, rt::Byte)           \
  F(LeadState, rt::Byte)          \
  F(Store, rt::Long)
// 289 bytes without padding. The assertion catches a changed length but not a changed order:
// swapping EnteredTime and ChangedTime, both 8 bytes, would still compile.
RT_RECORD(CmupsRecord, CMUPS_FIELDS)
static_assert(sizeof(CmupsRecord) == 289);
// One salesperson can have many leads. This is the table's only declared key and it allows
// duplicates, so it does not stop the same lead from being added twice.
inline constexpr rt::KeyDecl CMUP_KSalesPerson{"CMUP:KSalesPerson", "SalesPerson", rt::keyDuplicates};
inline constexpr rt::TableDecl CmupsDecl{.label = "CMUPS",
                                         .prefix = "CMUP",
                                         .driver = rt::Driver::MsSql,
                                         .file = "dbo.CMUPS",
                                         .layout = &CmupsRecordLayout,
                                         .keys = {&CMUP_KSalesPerson}};
// Checked while compiling, so a declaration that rt::valid rejects stops the build.
static_assert(rt::valid(CmupsDecl));

// One lock per document: its kind ("Order", "Quote", "Estimate") and number.
#define API_LOCK_FIELDS(F, G, X) \
  F(DocKind, rt::CString<11>)    \
  F(DocNumber, rt::CString<21>)  \
  F(LockedBy, rt::CString<101>)  \
  F(LockToken, rt::CString<41>)
// The key below joins kind and number, so order "77" and quote "77" can each have a row, while a
// second row for order "77" breaks the unique key.
RT_RECORD(ApiLockRecord, API_LOCK_FIELDS)
inline constexpr rt::KeyDecl LCK_KDocument{"LCK:KDocument", "DocKind DocNumber", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl ApiLockDecl{.label = "APILock",
                                           .prefix = "LCK",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.APILock",
                                           .layout = &ApiLockRecordLayout,
                                           .keys = {&LCK_KDocument}};
static_assert(rt::valid(ApiLockDecl));
