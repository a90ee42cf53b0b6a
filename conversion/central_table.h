// `Central` as the converter reads it: the suite's table (suite/varnix32/central_table.h), each
// record laid over by the layout of its number, a memory-resident record named "XXC01" ..
// "XXC30" (prefixes C01 .. C30). A record is copied between CEN:NUM + CEN:BODY (251 bytes) and its
// layout, byte for byte, as far as both hold bytes: bytes beyond the shorter of the two stay as
// they were on the receiving side.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "conversion/tables/central_company_record.h"
#include "runtime/data/declaration.h"
#include "suite/varnix32/central_table.h"

// Record 30, the data version: "DV" once the data carries a numbered version (absent in the oldest
// data, which counts as data version 0), the version and its text ("10.2.8915" for 25).
#define C30_FIELDS(F, G, X)       \
  F(REC_NUM, rt::Byte)            \
  F(DATAVERSIONID, rt::String<2>) \
  F(DATAVERSION, rt::Long)        \
  F(DATAVERDESC, rt::String<20>)
RT_RECORD(C30Record, C30_FIELDS)
static_assert(sizeof(C30Record) == 27);

inline constexpr rt::TableDecl XXC30Decl{
    .label = "XXC30", .prefix = "C30", .driver = rt::Driver::Memory, .file = "XXC30", .layout = &C30RecordLayout};
static_assert(rt::valid(XXC30Decl));

inline thread_local C30Record C30;

// The overlays the Central upgrade rewrites its records through. Only the fields named here are
// known to the upgrade, so each holds its record number and its other settings as stretches of
// bytes that the upgrade carries over as they are; the record sizes are the stored ones.
#define CENTRAL_OVERLAY(P, Record)                                                                               \
  inline constexpr rt::TableDecl XX##P##Decl{                                                                    \
      .label = "XX" #P, .prefix = #P, .driver = rt::Driver::Memory, .file = "XX" #P, .layout = &Record##Layout}; \
  static_assert(rt::valid(XX##P##Decl));                                                                         \
  inline thread_local Record P;

// A record whose fields the upgrade does not know: its number and its 250 bytes of settings.
#define CENTRAL_BODY_FIELDS(F, G, X) \
  F(REC_NUM, rt::Byte)               \
  F(SETTINGS, rt::String<250>)

// Record 2, ledger, batches, years and bank flags: the Zip Codes folder ZIP_PATH in bytes 97 to
// 126 (blank when the file lies with the data); 252 bytes, the record padded with one blank.
#define C02_FIELDS(F, G, X)          \
  F(REC_NUM, rt::Byte)               \
  F(BEFORE_ZIP_PATH, rt::String<95>) \
  F(ZIP_PATH, rt::String<30>)        \
  F(AFTER_ZIP_PATH, rt::String<125>) \
  F(PADDING, rt::String<1>)
RT_RECORD(C02Record, C02_FIELDS)
static_assert(sizeof(C02Record) == 252 && offsetof(C02Record, ZIP_PATH) == 96);
CENTRAL_OVERLAY(C02, C02Record)

// Record 3, receivables, inventory and payables: 253 bytes, two more than the stored record. Its
// last two bytes are not stored: a record rewritten through it keeps its own 251.
#define C03_FIELDS(F, G, X)    \
  F(REC_NUM, rt::Byte)         \
  F(SETTINGS, rt::String<250>) \
  F(NOT_STORED, rt::String<2>)
RT_RECORD(C03Record, C03_FIELDS)
static_assert(sizeof(C03Record) == 253);
CENTRAL_OVERLAY(C03, C03Record)

// Record 4, orders, forms and descriptions: 231 bytes, its last flag in byte 230. The stored
// record's bytes past 231 are not in it and stay as read.
#define C04_FIELDS(F, G, X)    \
  F(REC_NUM, rt::Byte)         \
  F(SETTINGS, rt::String<228>) \
  F(LAST_FLAG, rt::Byte)       \
  F(LAST_BYTE, rt::Byte)
RT_RECORD(C04Record, C04_FIELDS)
static_assert(sizeof(C04Record) == 231 && offsetof(C04Record, LAST_FLAG) == 229);
CENTRAL_OVERLAY(C04, C04Record)

// Records 9 (terms, deposit ledger ids), 10 (cash drawer, point of sale, denominations), 11
// (title/value pairs), 18 (order-entry flags), 20 (company e-mail and web site), 22 (dealer
// numbers, transfer users, ledger ids; C22_1 and C22_2 its older forms), 24 (proxy, mail server)
// and 26 (card processing).
RT_RECORD(C09Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C10Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C11Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C18Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C20Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C22_1Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C22_2Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C22Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C24Record, CENTRAL_BODY_FIELDS)
RT_RECORD(C26Record, CENTRAL_BODY_FIELDS)
CENTRAL_OVERLAY(C09, C09Record)
CENTRAL_OVERLAY(C10, C10Record)
CENTRAL_OVERLAY(C11, C11Record)
CENTRAL_OVERLAY(C18, C18Record)
CENTRAL_OVERLAY(C20, C20Record)
CENTRAL_OVERLAY(C22_1, C22_1Record)
CENTRAL_OVERLAY(C22_2, C22_2Record)
CENTRAL_OVERLAY(C22, C22Record)
CENTRAL_OVERLAY(C24, C24Record)
CENTRAL_OVERLAY(C26, C26Record)

namespace conv {

// A Central record (CEN) into its layout, and back.
template <class Overlay>
void centralToOverlay(const CentralRecord& central, Overlay& overlay) {
  std::memcpy(static_cast<void*>(&overlay), &central, std::min(sizeof(Overlay), sizeof(CentralRecord)));
}
template <class Overlay>
void overlayToCentral(const Overlay& overlay, CentralRecord& central) {
  std::memcpy(static_cast<void*>(&central), &overlay, std::min(sizeof(Overlay), sizeof(CentralRecord)));
}

}  // namespace conv
