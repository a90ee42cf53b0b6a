// The invoice and quote tables the line, payment and totals exports work on: the headers `Header`
// (invoices, prefix HEA) and `Estimate` (quotes, prefix EST) of one layout, their lines `CustLine`
// (LIN) and `EstLine` (ESL) of one layout, the work-order lines `WOLine`, the per-workstation
// working line `TLine` and the line comments `Comments`. Tables of the SQL database kind, one
// instance per thread; the exports and the business libraries share the record buffers.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/tenlor/tenlor_globals.h"

// An invoice or quote header. `SeqNum` is its record number; `Cust_Num` the customer number the
// hold check reads; `DelTicket` set when its delivery goes through a delivery ticket.
#define INVOICE_HEADER_FIELDS(F, G, X) \
  F(SeqNum, rt::Long)                  \
  F(Inv_Num, rt::CString<9>)           \
  F(Inv_Type, rt::CString<2>)          \
  F(Cust_Num, rt::Long)                \
  F(Cust_Name, rt::CString<81>)        \
  F(Store, rt::Long)                   \
  F(Inv_Date, rt::CString<9>)          \
  F(Del_Date, rt::CString<9>)          \
  F(Salesman1, rt::CString<31>)        \
  F(Job_City, rt::CString<31>)         \
  F(Job_State, rt::CString<6>)         \
  F(Job_Zip, rt::CString<11>)          \
  F(DelTicket, rt::Byte)               \
  F(OnHold, rt::Byte)                  \
  F(Mat_Only, rt::Real)                \
  F(Labor, rt::Real)                   \
  F(MiscCharge, rt::Real)              \
  F(CC_Tax, rt::Real)                  \
  F(MiscTax, rt::Real)                 \
  F(Inv_Total, rt::Real)               \
  F(Grand_Inv_Total, rt::Real)         \
  F(Paid, rt::Real)                    \
  F(Balance, rt::Real)                 \
  F(Referral, rt::Real)                \
  F(OrigQuoteNum, rt::CString<9>)      \
  F(SubQuote, rt::Byte)
RT_RECORD(InvoiceHeaderRecord, INVOICE_HEADER_FIELDS)
static_assert(sizeof(InvoiceHeaderRecord) == 293);

inline constexpr rt::KeyDecl HEA_INV_NUMKEY{"HEA:INV_NUMKEY", "Inv_Num Inv_Type", rt::keyUnique};
inline constexpr rt::KeyDecl HEA_SEQNUMKEY{"HEA:SEQNUMKEY", "SeqNum", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl HeaderDecl{.label = "Header",
                                          .prefix = "HEA",
                                          .driver = rt::Driver::MsSql,
                                          .file = "dbo.Header",
                                          .layout = &InvoiceHeaderRecordLayout,
                                          .keys = {&HEA_SEQNUMKEY, &HEA_INV_NUMKEY}};
static_assert(rt::valid(HeaderDecl));
RT_THREAD_TABLE(Header, HEA, InvoiceHeaderRecord, HeaderDecl)

inline constexpr rt::KeyDecl EST_INV_NUMKEY{"EST:INV_NUMKEY", "Inv_Num Inv_Type", rt::keyUnique};
inline constexpr rt::KeyDecl EST_SEQNUMKEY{"EST:SEQNUMKEY", "SeqNum", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl EstimateDecl{.label = "Estimate",
                                            .prefix = "EST",
                                            .driver = rt::Driver::MsSql,
                                            .file = "dbo.Estimate",
                                            .layout = &InvoiceHeaderRecordLayout,
                                            .keys = {&EST_SEQNUMKEY, &EST_INV_NUMKEY}};
static_assert(rt::valid(EstimateDecl));

// An invoice or quote line: the status first, then the product code, the invoice number, the line
// number and its quantity; the assigned roll or item (`InventNum`, `ItemSeqNum`), its costs per
// unit, the margin percentage `GP_Percent` and the amount `Markup` derived from it.
#define INVOICE_LINE_FIELDS(F, G, X) \
  F(Status, rt::CString<2>)          \
  F(Pr_Code, rt::CString<4>)         \
  F(Inv_Num, rt::CString<9>)         \
  F(Line_Num, rt::Short)             \
  F(Quantity, rt::Real)              \
  F(Style, rt::CString<81>)          \
  F(Unit_Price, rt::Real)            \
  F(Extension, rt::Real)             \
  F(InventNum, rt::CString<49>)      \
  F(ItemSeqNum, rt::Long)            \
  F(Grs_Cost, rt::Real)              \
  F(Net_Cost, rt::Real)              \
  F(Freight, rt::Real)               \
  F(GP_Percent, rt::Real)            \
  F(Markup, rt::Real)
RT_RECORD(InvoiceLineRecord, INVOICE_LINE_FIELDS)
static_assert(sizeof(InvoiceLineRecord) == 215);

inline constexpr rt::KeyDecl LIN_INVNUMKEY{"LIN:INVNUMKEY", "Inv_Num Line_Num", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl CustLineDecl{.label = "CustLine",
                                            .prefix = "LIN",
                                            .driver = rt::Driver::MsSql,
                                            .file = "dbo.CustLine",
                                            .layout = &InvoiceLineRecordLayout,
                                            .keys = {&LIN_INVNUMKEY}};
static_assert(rt::valid(CustLineDecl));
RT_THREAD_TABLE(CustLine, LIN, InvoiceLineRecord, CustLineDecl)

inline constexpr rt::KeyDecl ESL_INVNUMKEY{"ESL:INVNUMKEY", "Inv_Num Line_Num", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl EstLineDecl{.label = "EstLine",
                                           .prefix = "ESL",
                                           .driver = rt::Driver::MsSql,
                                           .file = "dbo.EstLine",
                                           .layout = &InvoiceLineRecordLayout,
                                           .keys = {&ESL_INVNUMKEY}};
static_assert(rt::valid(EstLineDecl));

// The workstation's working line: a line of the layout above in the table `$TLINENAME` of schema
// dbo (the name is one identifier, however it is spelt).
inline std::string tLineFileName() { return "dbo." + TLINENAME.str(); }
inline constexpr rt::KeyDecl TLN_INVNUMKEY{"TLN:INVNUMKEY", "Inv_Num Line_Num", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl TLineDecl{.label = "TLine",
                                         .prefix = "TLN",
                                         .driver = rt::Driver::MsSql,
                                         .nameVariable = tLineFileName,
                                         .layout = &InvoiceLineRecordLayout,
                                         .keys = {&TLN_INVNUMKEY}};
static_assert(rt::valid(TLineDecl));
RT_THREAD_TABLE(TLine, TLN, InvoiceLineRecord, TLineDecl)

#define WO_LINE_FIELDS(F, G, X) \
  F(Inv_Num, rt::CString<9>)    \
  F(Line_Num, rt::Short)        \
  F(InventNum, rt::CString<49>)
RT_RECORD(WOLineRecord, WO_LINE_FIELDS)
inline constexpr rt::KeyDecl WOL_INVNUMKEY{"WOL:INVNUMKEY", "Inv_Num Line_Num", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl WOLineDecl{.label = "WOLine",
                                          .prefix = "WOL",
                                          .driver = rt::Driver::MsSql,
                                          .file = "dbo.WOLine",
                                          .layout = &WOLineRecordLayout,
                                          .keys = {&WOL_INVNUMKEY}};
static_assert(rt::valid(WOLineDecl));

// A note on an invoice line, written by the postings.
#define COMMENTS_FIELDS(F, G, X) \
  F(Inv_Num, rt::CString<9>)     \
  F(Line_Num, rt::Short)         \
  F(Comment, rt::CString<256>)
RT_RECORD(CommentsRecord, COMMENTS_FIELDS)
inline constexpr rt::KeyDecl COM_INVNUMKEY{"COM:INVNUMKEY", "Inv_Num Line_Num", rt::keyDuplicates};
inline constexpr rt::TableDecl CommentsDecl{.label = "Comments",
                                            .prefix = "COM",
                                            .driver = rt::Driver::MsSql,
                                            .file = "dbo.Comments",
                                            .layout = &CommentsRecordLayout,
                                            .keys = {&COM_INVNUMKEY}};
static_assert(rt::valid(CommentsDecl));
RT_THREAD_TABLE(Comments, COM, CommentsRecord, CommentsDecl)
