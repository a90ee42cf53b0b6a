// `KEssv` (prefix SSV): the staff data kept per name of the names master: staff code, region,
// working hours, units available per half day of the week, distance and long notes; 10,097 bytes.
// Old set 1 (SSV_1, "KESSV.BTV") kept the notes in a memo of 10,000 characters beside a 96-byte
// record. Keys compare texts without regard to case; every key but SSV:BYDISTANCE leaves out
// records whose components are all zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// One day of the week: whether the staff member works, and the units of the morning and afternoon.
#define SSV_DAY(F, DAY)     \
  F(DAY, rt::Byte)          \
  F(DAY##AMUNITS, rt::Long) \
  F(DAY##PMUNITS, rt::Long)
#define KESSV_1_FIELDS(F, G, X)        \
  F(ECM_SYSID, rt::Long)               \
  F(STAFFCODE, rt::String<3>)          \
  F(REGION, rt::String<10>)            \
  F(STARTTIME, rt::Long)               \
  F(ENDTIME, rt::Long)                 \
  SSV_DAY(F, MON)                      \
  SSV_DAY(F, TUE)                      \
  SSV_DAY(F, WED)                      \
  SSV_DAY(F, THU)                      \
  SSV_DAY(F, FRI)                      \
  SSV_DAY(F, SAT)                      \
  SSV_DAY(F, SUN)                      \
  F(DAILYRESOURCECAPABILITY, rt::Long) \
  F(DISTANCE, rt::Long)
#define KESSV_FIELDS(F, G, X) \
  KESSV_1_FIELDS(F, G, X)     \
  F(NOTES, rt::CString<10001>)
RT_RECORD(KEssvRecord, KESSV_FIELDS)
RT_RECORD(KEssv_1Record, KESSV_1_FIELDS)
static_assert(sizeof(KEssvRecord) == 10097 && sizeof(KEssv_1Record) == 96);
static_assert(offsetof(KEssvRecord, MON) == 25 && offsetof(KEssvRecord, NOTES) == 96);

inline constexpr rt::KeyDecl SSV_BYSYSID{"SSV:BYSYSID", "ECM_SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl SSV_BYSTAFFCODE{"SSV:BYSTAFFCODE", "STAFFCODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl SSV_BYREGION{"SSV:BYREGION", "REGION", rt::keyOptional};
inline constexpr rt::KeyDecl SSV_BYDISTANCE{"SSV:BYDISTANCE", "DISTANCE", rt::keyDuplicates};

inline constexpr rt::TableDecl KEssvDecl{.label = "KEssv",
                                         .prefix = "SSV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KESSV.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEssvRecordLayout,
                                         .keys = {&SSV_BYSYSID, &SSV_BYSTAFFCODE, &SSV_BYREGION, &SSV_BYDISTANCE}};
inline constexpr rt::TableDecl KEssv_1Decl = conv::withMemo(
    conv::oldSet(KEssvDecl, "KEssv_1", "SSV_1", KEssv_1RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEssvDecl.keys),
    "NOTES", 10000);
static_assert(rt::valid(KEssvDecl) && rt::valid(KEssv_1Decl));

RT_THREAD_TABLE(KEssv, SSV, KEssvRecord, KEssvDecl)
