// `PBecm` (prefix ECM): the names master, one record per customer, supplier or other name with
// its code, name, date added, main address and outside identifier; 83 bytes. Old sets 2 (ECM_2)
// and 1 (ECM_1) in "PBECM.BTV" are 63 bytes: the name in a group of 30 and 10 characters, no
// outside identifier, set 1 without ACTIVE. Keys compare texts without regard to case and leave
// out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define ECM_NAME_G(F, G, X) \
  F(NAME, rt::String<30>)   \
  F(NAME_R, rt::String<10>)
#define ECM_ADDED(F, G, X) \
  F(ADD_DATE, rt::Long)    \
  F(EAM_SYSID, rt::Long)
#define PBECM_FIELDS(F, G, X)       \
  F(SYSID, rt::Long)                \
  F(ACTIVE, rt::Byte)               \
  X(CODE, "CodeOf", rt::String<10>) \
  F(NAME, rt::String<40>)           \
  ECM_ADDED(F, G, X)                \
  F(EXT_SYSGUID, rt::String<20>)
#define PBECM_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ACTIVE, rt::Byte)           \
  F(CODE, rt::String<10>)       \
  G(NAME_G, ECM_NAME_G)         \
  ECM_ADDED(F, G, X)
#define PBECM_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(CODE, rt::String<10>)       \
  G(NAME_G, ECM_NAME_G)         \
  ECM_ADDED(F, G, X)            \
  F(NULL_, rt::Byte)
RT_RECORD(PBecmRecord, PBECM_FIELDS)
RT_RECORD(PBecm_2Record, PBECM_2_FIELDS)
RT_RECORD(PBecm_1Record, PBECM_1_FIELDS)
static_assert(sizeof(PBecmRecord) == 83 && sizeof(PBecm_2Record) == 63 && sizeof(PBecm_1Record) == 63);

inline constexpr rt::KeyDecl ECM_K__{"ECM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ECM_K_NAME{"ECM:K_NAME", "NAME", rt::keyOptional};
inline constexpr rt::KeyDecl ECM_K_CODE{"ECM:K_CODE", "CODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ECM_K_EXT{"ECM:K_EXT", "EXT_SYSGUID", rt::keyOptional};
inline constexpr rt::KeyDecl ECM_1_K__{"ECM_1:K__", "SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBecmDecl{.label = "PBecm",
                                         .prefix = "ECM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBECM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PBecmRecordLayout,
                                         .keys = {&ECM_K__, &ECM_K_NAME, &ECM_K_CODE, &ECM_K_EXT}};
inline constexpr rt::TableDecl PBecm_2Decl = conv::oldSet(PBecmDecl, "PBecm_2", "ECM_2", PBecm_2RecordLayout,
                                                          "/PAGESIZE=512", {&ECM_K__, &ECM_K_NAME, &ECM_K_CODE});
inline constexpr rt::TableDecl PBecm_1Decl = conv::oldSet(PBecmDecl, "PBecm_1", "ECM_1", PBecm_1RecordLayout,
                                                          "/PAGESIZE=512", {&ECM_1_K__, &ECM_K_NAME, &ECM_K_CODE});
static_assert(rt::valid(PBecmDecl) && rt::valid(PBecm_2Decl) && rt::valid(PBecm_1Decl));

RT_THREAD_TABLE(PBecm, ECM, PBecmRecord, PBecmDecl)
