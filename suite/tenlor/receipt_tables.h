// The payment tables: posted receipts `Receipt` (amounts by kind; `SystemRefNum` numbers every
// receipt, `ReceiptNumber` counts within its receipt configuration), their long texts
// `ReceiptExtra`, and the recurring receivables `Recur_AR_Head` whose card fields are stored
// enciphered (configuration.h). Tables of the SQL database kind.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The one list of the table's fields, each entry giving name and type. RT_RECORD below expands it,
// so a field added or retyped here changes the record and the layout together. The key
// declarations name fields as plain text, so a rename must be carried there too.
#define RECEIPT_FIELDS(F, G, X)    \
  F(SystemRefNum, rt::Long)        \
  F(ReceiptConfigSeqNum, rt::Long) \
  F(ReceiptNumber, rt::Long)       \
  F(Inv_Num, rt::CString<9>)       \
  F(Cash, rt::Real)                \
  F(CheckAmt, rt::Real)            \
  F(CardAmt, rt::Real)             \
  F(DiscAmt, rt::Real)             \
  F(Check_Num, rt::CString<7>)     \
  F(ApprovalCode, rt::CString<7>)  \
  F(Disc_Act, rt::CString<7>)      \
  F(Pay_Date, rt::CString<9>)      \
  F(Ref_No, rt::CString<17>)       \
  F(ExpDate, rt::CString<5>)       \
  F(CardExtra, rt::CString<7>)     \
  F(Store, rt::Long)               \
  F(Posted, rt::Byte)
RT_RECORD(ReceiptRecord, RECEIPT_FIELDS)
inline constexpr rt::KeyDecl RCP_KSystemRefNum{"RCP:KSystemRefNum", "SystemRefNum", rt::keyUnique | rt::keyPrimary};
// Unique over the pair: two receipt configurations may each hold a ReceiptNumber 5, but one
// configuration can't hold it twice.
inline constexpr rt::KeyDecl RCP_KNumber{"RCP:KNumber", "ReceiptConfigSeqNum ReceiptNumber", rt::keyUnique};
// Ties the record layout to the SQL table. Code that walks decl().layout, such as
// RecordToXMLClass, sees the fields through this declaration.
inline constexpr rt::TableDecl ReceiptDecl{.label = "Receipt",
                                           .prefix = "RCP",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.Receipt",
                                           .layout = &ReceiptRecordLayout,
                                           .keys = {&RCP_KSystemRefNum, &RCP_KNumber}};
// Checked while compiling: a declaration that rt::valid rejects stops the build instead of failing
// at run time.
static_assert(rt::valid(ReceiptDecl));
// Receipt and its record buffer RCP are the pair that the caller of PostReceipt fills and opens.
RT_THREAD_TABLE(Receipt, RCP, ReceiptRecord, ReceiptDecl)

#define RECEIPT_EXTRA_FIELDS(F, G, X) \
  F(SystemRefNum, rt::Long)           \
  F(Token, rt::CString<65>)           \
  F(APILock, rt::CString<1025>)
RT_RECORD(ReceiptExtraRecord, RECEIPT_EXTRA_FIELDS)
inline constexpr rt::KeyDecl RCX_KSystemRefNum{"RCX:KSystemRefNum", "SystemRefNum", rt::keyUnique | rt::keyPrimary};
// SystemRefNum alone is the unique key, so a receipt has at most one row of long texts, found by
// the receipt's own number.
inline constexpr rt::TableDecl ReceiptExtraDecl{.label = "ReceiptExtra",
                                                .prefix = "RCX",
                                                .driver = rt::Driver::MsSql,
                                                .file = "dbo.ReceiptExtra",
                                                .layout = &ReceiptExtraRecordLayout,
                                                .keys = {&RCX_KSystemRefNum}};
static_assert(rt::valid(ReceiptExtraDecl));
RT_THREAD_TABLE(ReceiptExtra, RCX, ReceiptExtraRecord, ReceiptExtraDecl)

#define RECUR_AR_HEAD_FIELDS(F, G, X) \
  F(SeqNum, rt::Long)                 \
  F(cc_Refno, rt::CString<201>)       \
  F(cc_ExpDate, rt::CString<201>)     \
  F(cc_Cvv, rt::CString<201>)         \
  F(cc_BillAddr1, rt::CString<201>)   \
  F(cc_Zip, rt::CString<201>)
RT_RECORD(RecurArHeadRecord, RECUR_AR_HEAD_FIELDS)
inline constexpr rt::KeyDecl RAR_KSeqNum{"RAR:KSeqNum", "SeqNum", rt::keyUnique | rt::keyPrimary};
// No shared instance is defined for this table: code using it binds its own record to the
// declaration, as RLockClass does with ApiLockDecl. The card fields need far more width than their
// plain texts, since sealing adds 28 bytes and base64 a third: 16 bytes become 44, stored as 60
// characters.
inline constexpr rt::TableDecl RecurArHeadDecl{.label = "Recur_AR_Head",
                                               .prefix = "RAR",
                                               .driver = rt::Driver::MsSql,
                                               .file = "dbo.Recur_AR_Head",
                                               .layout = &RecurArHeadRecordLayout,
                                               .keys = {&RAR_KSeqNum}};
static_assert(rt::valid(RecurArHeadDecl));
