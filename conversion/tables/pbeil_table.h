// `PBeil` (prefix EIL): the items linked to a names-master record for a date range, with a
// discount, a price and a reference; 94 bytes. Old sets in "PBEIL.BTV": set 2 (EIL_2) has no SYSID,
// set 1 (EIL_1) also a REF of 10. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define EIL_LINK(F, G, X, REF_TYPE) \
  F(ECM_SYSID, rt::Long)            \
  F(ECM_CODE, rt::String<10>)       \
  F(ECM_INT, rt::String<3>)         \
  F(IIM_SYSID, rt::Long)            \
  F(IIM_CODE, rt::String<16>)       \
  F(IIM_CAT, rt::String<3>)         \
  F(FROM_DATE, rt::Long)            \
  F(TO_DATE, rt::Long)              \
  F(DISC, rt::DecimalField<7, 2>)   \
  F(PRICE, rt::Real)                \
  F(REF, REF_TYPE)
#define PBEIL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  EIL_LINK(F, G, X, rt::String<30>)
#define PBEIL_2_FIELDS(F, G, X) EIL_LINK(F, G, X, rt::String<30>)
#define PBEIL_1_FIELDS(F, G, X) EIL_LINK(F, G, X, rt::String<10>)
RT_RECORD(PBeilRecord, PBEIL_FIELDS)
RT_RECORD(PBeil_2Record, PBEIL_2_FIELDS)
RT_RECORD(PBeil_1Record, PBEIL_1_FIELDS)
static_assert(sizeof(PBeilRecord) == 94 && sizeof(PBeil_2Record) == 90 && sizeof(PBeil_1Record) == 70);

inline constexpr rt::KeyDecl EIL_K__{"EIL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EIL_K__ECM{"EIL:K__ECM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl EIL_K__IIM{"EIL:K__IIM", "IIM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl EIL_K_ECM_CODE{"EIL:K_ECM_CODE", "ECM_CODE ECM_INT IIM_CODE IIM_CAT FROM_DATE",
                                            rt::keyOptional};
inline constexpr rt::KeyDecl EIL_K_IIM_CODE{"EIL:K_IIM_CODE", "IIM_CODE IIM_CAT ECM_CODE ECM_INT FROM_DATE",
                                            rt::keyOptional};

inline constexpr rt::TableDecl PBeilDecl{
    .label = "PBeil",
    .prefix = "EIL",
    .driver = rt::Driver::Btrieve,
    .file = "PBEIL.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &PBeilRecordLayout,
    .keys = {&EIL_K__, &EIL_K__ECM, &EIL_K__IIM, &EIL_K_ECM_CODE, &EIL_K_IIM_CODE}};
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBeilOldKeys{&EIL_K__ECM, &EIL_K__IIM, &EIL_K_ECM_CODE,
                                                                          &EIL_K_IIM_CODE};
inline constexpr rt::TableDecl PBeil_2Decl =
    conv::oldSet(PBeilDecl, "PBeil_2", "EIL_2", PBeil_2RecordLayout, "/PAGESIZE=4096", PBeilOldKeys);
inline constexpr rt::TableDecl PBeil_1Decl =
    conv::oldSet(PBeilDecl, "PBeil_1", "EIL_1", PBeil_1RecordLayout, "/PAGESIZE=1536", PBeilOldKeys);
static_assert(rt::valid(PBeilDecl) && rt::valid(PBeil_2Decl) && rt::valid(PBeil_1Decl));

RT_THREAD_TABLE(PBeil, EIL, PBeilRecord, PBeilDecl)
