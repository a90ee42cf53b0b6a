// The links `PBlnk` as the converter opens it, and its old sets in "PBLNK.BTV": set 2 (PBL_2) is
// the current record without SYSID and its key, set 1 (PBL_1) has codes of 15 characters.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "ledger/tables/pblnk_table.h"

#define PBL_LINK(F, G, X, CODE_TYPE) \
  F(TYPE, rt::String<2>)             \
  F(SYSID1, rt::Long)                \
  F(CODE1, CODE_TYPE)                \
  F(SYSID2, rt::Long)                \
  F(CODE2, CODE_TYPE)                \
  F(FLAG1, rt::String<1>)            \
  F(RATE, rt::Real)
#define PBLNK_2_FIELDS(F, G, X) PBL_LINK(F, G, X, rt::String<30>)
#define PBLNK_1_FIELDS(F, G, X) PBL_LINK(F, G, X, rt::String<15>)
RT_RECORD(PBlnk_2Record, PBLNK_2_FIELDS)
RT_RECORD(PBlnk_1Record, PBLNK_1_FIELDS)
static_assert(sizeof(PBlnk_2Record) == 79 && sizeof(PBlnk_1Record) == 49);

inline constexpr rt::TableDecl PBlnkTarget = conv::asTarget(PBlnkDecl, "PBLNK.BTV");
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBlnkOldKeys{&PBL_K_S1, &PBL_K_C1, &PBL_K_S2, &PBL_K_C2,
                                                                          &PBL_K_S1C2};
inline constexpr rt::TableDecl PBlnk_2Decl =
    conv::oldSet(PBlnkTarget, "PBlnk_2", "PBL_2", PBlnk_2RecordLayout, "/PAGESIZE=1536", PBlnkOldKeys);
inline constexpr rt::TableDecl PBlnk_1Decl =
    conv::oldSet(PBlnkTarget, "PBlnk_1", "PBL_1", PBlnk_1RecordLayout, "/PAGESIZE=1536", PBlnkOldKeys);
static_assert(rt::valid(PBlnkTarget) && rt::valid(PBlnk_2Decl) && rt::valid(PBlnk_1Decl));
