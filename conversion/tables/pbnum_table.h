// `PBnum` (prefix PBN): the numbers of the company: batch rows ("GB"), financial years ("YR") and
// other numbered rows by TYPE, each with a description, short code, flags, four dates and two
// codes; 71 bytes. Old sets in "PBNUM.BTV": set 3 (PBN_3) has no SYSID, set 2 also no DATE3 or
// DATE4, set 1 also a DESC of 25. Keys compare texts without regard to case; PBN:K_NUM keeps records
// whose components are all zero or blank, the other keys leave them out.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBN_ROW(F, G, X, DESC_TYPE) \
  F(TYPE, rt::String<2>)            \
  F(NUM, rt::Long)                  \
  F(DESC, DESC_TYPE)                \
  F(SHORT, rt::String<3>)           \
  F(FLAG1, rt::String<1>)           \
  F(FLAG2, rt::String<1>)           \
  F(DATE1, rt::Long)                \
  F(DATE2, rt::Long)
#define PBN_CODES(F, G, X) \
  F(CODE1, rt::String<5>)  \
  F(CODE2, rt::String<5>)
#define PBN_LATER_DATES(F, G, X) \
  F(DATE3, rt::Long)             \
  F(DATE4, rt::Long)
#define PBNUM_3_FIELDS(F, G, X)    \
  PBN_ROW(F, G, X, rt::String<30>) \
  PBN_LATER_DATES(F, G, X)         \
  PBN_CODES(F, G, X)
#define PBNUM_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBNUM_3_FIELDS(F, G, X)
#define PBNUM_2_FIELDS(F, G, X)    \
  PBN_ROW(F, G, X, rt::String<30>) \
  PBN_CODES(F, G, X)
#define PBNUM_1_FIELDS(F, G, X)    \
  PBN_ROW(F, G, X, rt::String<25>) \
  PBN_CODES(F, G, X)
RT_RECORD(PBnumRecord, PBNUM_FIELDS)
RT_RECORD(PBnum_3Record, PBNUM_3_FIELDS)
RT_RECORD(PBnum_2Record, PBNUM_2_FIELDS)
RT_RECORD(PBnum_1Record, PBNUM_1_FIELDS)
static_assert(sizeof(PBnumRecord) == 71 && sizeof(PBnum_3Record) == 67 && sizeof(PBnum_2Record) == 59);
static_assert(sizeof(PBnum_1Record) == 54);

inline constexpr rt::KeyDecl PBN_K__{"PBN:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PBN_K_NUM{"PBN:K_NUM", "TYPE NUM", rt::keyUnique};
inline constexpr rt::KeyDecl PBN_K_SHORT{"PBN:K_SHORT", "TYPE SHORT", rt::keyOptional};
inline constexpr rt::KeyDecl PBN_K_DATE1{"PBN:K_DATE1", "TYPE DATE1", rt::keyOptional};

inline constexpr rt::TableDecl PBnumDecl{.label = "PBnum",
                                         .prefix = "PBN",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBNUM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBnumRecordLayout,
                                         .keys = {&PBN_K__, &PBN_K_NUM, &PBN_K_SHORT, &PBN_K_DATE1}};
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBnumOldKeys{&PBN_K_NUM, &PBN_K_SHORT, &PBN_K_DATE1};
inline constexpr rt::TableDecl PBnum_3Decl =
    conv::oldSet(PBnumDecl, "PBnum_3", "PBN_3", PBnum_3RecordLayout, "/PAGESIZE=4096", PBnumOldKeys);
inline constexpr rt::TableDecl PBnum_2Decl =
    conv::oldSet(PBnumDecl, "PBnum_2", "PBN_2", PBnum_2RecordLayout, "/PAGESIZE=1536", PBnumOldKeys);
inline constexpr rt::TableDecl PBnum_1Decl =
    conv::oldSet(PBnumDecl, "PBnum_1", "PBN_1", PBnum_1RecordLayout, "/PAGESIZE=1536", PBnumOldKeys);
static_assert(rt::valid(PBnumDecl) && rt::valid(PBnum_3Decl) && rt::valid(PBnum_2Decl) && rt::valid(PBnum_1Decl));

RT_THREAD_TABLE(PBnum, PBN, PBnumRecord, PBnumDecl)
