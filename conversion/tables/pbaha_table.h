// `PBaha` (prefix AHA): the account history of a name per name type and number code: five amounts,
// two quantities and a flag for each of 13 periods; 755 bytes. Old set 1 (AHA_1, "PBAHA.BTV") has
// no SYSID and ends in a NULL byte. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define AHA_HISTORY(F, G, X)       \
  F(ECM_SYSID, rt::Long)           \
  F(PBS_C1, rt::String<3>)         \
  F(PBN_SHORT, rt::String<3>)      \
  F(AMT1, rt::Array<rt::Real, 13>) \
  F(AMT2, rt::Array<rt::Real, 13>) \
  F(AMT3, rt::Array<rt::Real, 13>) \
  F(AMT4, rt::Array<rt::Real, 13>) \
  F(AMT5, rt::Array<rt::Real, 13>) \
  F(QTY1, rt::Array<rt::Real, 13>) \
  F(QTY2, rt::Array<rt::Real, 13>) \
  F(FLAG, rt::Array<rt::Byte, 13>)
#define PBAHA_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  AHA_HISTORY(F, G, X)
#define PBAHA_1_FIELDS(F, G, X) \
  AHA_HISTORY(F, G, X)          \
  F(NULL_, rt::Byte)
RT_RECORD(PBahaRecord, PBAHA_FIELDS)
RT_RECORD(PBaha_1Record, PBAHA_1_FIELDS)
static_assert(sizeof(PBahaRecord) == 755 && sizeof(PBaha_1Record) == 752);

inline constexpr rt::KeyDecl AHA_K__{"AHA:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl AHA_K_ECM{"AHA:K_ECM", "PBS_C1 ECM_SYSID PBN_SHORT", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBahaDecl{.label = "PBaha",
                                         .prefix = "AHA",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBAHA.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=1536",
                                         .layout = &PBahaRecordLayout,
                                         .keys = {&AHA_K__, &AHA_K_ECM}};
inline constexpr rt::TableDecl PBaha_1Decl =
    conv::oldSet(PBahaDecl, "PBaha_1", "AHA_1", PBaha_1RecordLayout, "/PAGESIZE=1536", {&AHA_K_ECM});
static_assert(rt::valid(PBahaDecl) && rt::valid(PBaha_1Decl));

RT_THREAD_TABLE(PBaha, AHA, PBahaRecord, PBahaDecl)
