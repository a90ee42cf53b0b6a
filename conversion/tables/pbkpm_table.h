// `PBkpm` (prefix KPM): the item kits, one record per kit item with its price option, calculated
// cost, what to print its parts on, a flag and a level; 35 bytes. Old set 1 (KPM_1, "PBKPM.BTV")
// has no price option or calculated-price flag. There is no primary key; keys compare texts
// without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KPM_ITEM(F, G, X) \
  F(IIM_SYSID, rt::Long)  \
  F(CODE, rt::String<16>)
#define KPM_COSTING(F, G, X) \
  F(CALC_COST, rt::Real)     \
  F(EXP_INV, rt::String<1>)  \
  F(EXP_PIK, rt::String<1>)  \
  F(EXP_ISS, rt::String<1>)  \
  F(FLAG, rt::Byte)          \
  F(LEVEL, rt::Byte)
#define PBKPM_FIELDS(F, G, X) \
  KPM_ITEM(F, G, X)           \
  F(PRICEOPTION, rt::Byte)    \
  F(CALCPRICE, rt::Byte)      \
  KPM_COSTING(F, G, X)
#define PBKPM_1_FIELDS(F, G, X) \
  KPM_ITEM(F, G, X)             \
  KPM_COSTING(F, G, X)
RT_RECORD(PBkpmRecord, PBKPM_FIELDS)
RT_RECORD(PBkpm_1Record, PBKPM_1_FIELDS)
static_assert(sizeof(PBkpmRecord) == 35 && sizeof(PBkpm_1Record) == 33);

inline constexpr rt::KeyDecl KPM_K__IIM{"KPM:K__IIM", "IIM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl KPM_K_CODE{"KPM:K_CODE", "CODE", rt::keyOptional};

inline constexpr rt::TableDecl PBkpmDecl{.label = "PBkpm",
                                         .prefix = "KPM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBKPM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBkpmRecordLayout,
                                         .keys = {&KPM_K__IIM, &KPM_K_CODE}};
inline constexpr rt::TableDecl PBkpm_1Decl =
    conv::oldSet(PBkpmDecl, "PBkpm_1", "KPM_1", PBkpm_1RecordLayout, "/PAGESIZE=1536", PBkpmDecl.keys);
static_assert(rt::valid(PBkpmDecl) && rt::valid(PBkpm_1Decl));

RT_THREAD_TABLE(PBkpm, KPM, PBkpmRecord, PBkpmDecl)
