// Record 1 of `Central` (suite/varnix32/central_table.h) in the overlay form of the converter's
// layouts (conversion/central_table.h): a memory-resident record "XXC01", prefix C01, that the
// record's 251 bytes (CEN:NUM + CEN:BODY) are copied into byte for byte. Declared with the converted
// tables so that the ledger checks, which read the company's name and address labels, reach it too.
#pragma once

#include "runtime/data/declaration.h"

// Record 1, the company: its name, address and two telephone numbers, each with the 5-character
// label an address text shows before it. Where the labels lie is assumed: nothing that reads record
// 1 elsewhere places them.
#define C01_PHONE(F, G, X) \
  F(PH_A, rt::String<3>)   \
  F(PH_N, rt::String<10>)
#define C01_FAX(F, G, X) \
  F(FX_A, rt::String<3>) \
  F(FX_N, rt::String<10>)
#define C01_FIELDS(F, G, X)     \
  F(REC_NUM, rt::Byte)          \
  F(NAME, rt::String<30>)       \
  F(ADD1, rt::String<30>)       \
  F(ADD2, rt::String<30>)       \
  F(CITY, rt::String<20>)       \
  F(STATE, rt::String<5>)       \
  F(ZIP, rt::String<10>)        \
  G(PHONE, C01_PHONE)           \
  G(FAX, C01_FAX)               \
  F(PHONE_LABEL, rt::String<5>) \
  F(FAX_LABEL, rt::String<5>)
RT_RECORD(C01Record, C01_FIELDS)
static_assert(sizeof(C01Record) == 162);

inline constexpr rt::TableDecl XXC01Decl{
    .label = "XXC01", .prefix = "C01", .driver = rt::Driver::Memory, .file = "XXC01", .layout = &C01RecordLayout};
static_assert(rt::valid(XXC01Decl));

inline thread_local C01Record C01;
