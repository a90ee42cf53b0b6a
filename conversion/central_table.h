// `Central` as the converter reads it: the suite's table (suite/varnix32/central_table.h), each
// record laid over by the layout of its number, a memory-resident record named "XXC01" ..
// "XXC30" (prefixes C01 .. C30). A record is copied between CEN:NUM + CEN:BODY (251 bytes) and its
// layout, byte for byte, as far as both hold bytes: bytes beyond the shorter of the two stay as
// they were on the receiving side.
#pragma once

#include <algorithm>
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
