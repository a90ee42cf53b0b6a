// `PBlnk` (prefix PBL): typed links between two records, each side given by a number and a code,
// with a flag and a rate; 83 bytes. The file "PBlnk.BTV" lies in the company's data folder, the
// current directory. Each thread has its own instance, record buffer and use counter. Keys compare
// texts without regard to case; PBL:K__, PBL:K_S2 and PBL:K_S1C2 leave out records whose
// components are all zero or blank.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBLNK_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(TYPE, rt::String<2>)      \
  F(SYSID1, rt::Long)         \
  F(CODE1, rt::String<30>)    \
  F(SYSID2, rt::Long)         \
  F(CODE2, rt::String<30>)    \
  F(FLAG1, rt::String<1>)     \
  F(RATE, rt::Real)
RT_RECORD(PBlnkRecord, PBLNK_FIELDS)
static_assert(sizeof(PBlnkRecord) == 83);
static_assert(offsetof(PBlnkRecord, CODE2) == 44 && offsetof(PBlnkRecord, RATE) == 75);

inline constexpr rt::KeyDecl PBL_K__{"PBL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PBL_K_S1{"PBL:K_S1", "TYPE SYSID1", rt::keyDuplicates};
inline constexpr rt::KeyDecl PBL_K_C1{"PBL:K_C1", "TYPE CODE1 CODE2", rt::keyDuplicates};
inline constexpr rt::KeyDecl PBL_K_S2{"PBL:K_S2", "TYPE SYSID2", rt::keyOptional};
inline constexpr rt::KeyDecl PBL_K_C2{"PBL:K_C2", "TYPE CODE2 CODE1", rt::keyDuplicates};
inline constexpr rt::KeyDecl PBL_K_S1C2{"PBL:K_S1C2", "TYPE SYSID1 CODE2", rt::keyOptional};
inline constexpr rt::TableDecl PBlnkDecl{.label = "PBlnk",
                                         .prefix = "PBL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBlnk.BTV",
                                         .options = "/PAGESIZE=1536",
                                         .layout = &PBlnkRecordLayout,
                                         .keys = {&PBL_K__, &PBL_K_S1, &PBL_K_C1, &PBL_K_S2, &PBL_K_C2, &PBL_K_S1C2}};
static_assert(rt::valid(PBlnkDecl));

RT_THREAD_TABLE(PBlnk, PBL, PBlnkRecord, PBlnkDecl)
