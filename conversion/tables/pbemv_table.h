// `PBemv` (prefix EMV): the user-defined values of a names-master record: four texts, four codes,
// two amounts and two dates; 134 bytes. Old set 1 (EMV_1, "PBEMV.BTV") has no SYSID. Keys compare
// texts without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBEMV_1_FIELDS(F, G, X)  \
  F(ECM_SYSID, rt::Long)         \
  F(ECM_CODE, rt::String<10>)    \
  F(A1, rt::String<20>)          \
  F(A2, rt::String<20>)          \
  F(A3, rt::String<20>)          \
  F(A4, rt::String<20>)          \
  F(V1, rt::String<3>)           \
  F(V2, rt::String<3>)           \
  F(V3, rt::String<5>)           \
  F(V4, rt::String<5>)           \
  F(N1, rt::DecimalField<11, 2>) \
  F(N2, rt::DecimalField<11, 2>) \
  F(D1, rt::Long)                \
  F(D2, rt::Long)
#define PBEMV_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBEMV_1_FIELDS(F, G, X)
RT_RECORD(PBemvRecord, PBEMV_FIELDS)
RT_RECORD(PBemv_1Record, PBEMV_1_FIELDS)
static_assert(sizeof(PBemvRecord) == 134 && sizeof(PBemv_1Record) == 130);

inline constexpr rt::KeyDecl EMV_K__{"EMV:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EMV_K__ECM{"EMV:K__ECM", "ECM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EMV_K_CODE{"EMV:K_CODE", "ECM_CODE", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBemvDecl{.label = "PBemv",
                                         .prefix = "EMV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBEMV.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBemvRecordLayout,
                                         .keys = {&EMV_K__, &EMV_K__ECM, &EMV_K_CODE}};
inline constexpr rt::TableDecl PBemv_1Decl =
    conv::oldSet(PBemvDecl, "PBemv_1", "EMV_1", PBemv_1RecordLayout, "/PAGESIZE=2048", {&EMV_K__ECM, &EMV_K_CODE});
static_assert(rt::valid(PBemvDecl) && rt::valid(PBemv_1Decl));

RT_THREAD_TABLE(PBemv, EMV, PBemvRecord, PBemvDecl)
