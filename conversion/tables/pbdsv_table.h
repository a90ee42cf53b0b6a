// `PBdsv` (prefix DSV): further user-defined values of a names-master record: two short and six
// long texts and four numbers; 394 bytes. Old set 1 (DSV_1, "PBDSV.BTV") has no SYSID. Keys compare
// texts without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBDSV_1_FIELDS(F, G, X) \
  F(ECM_SYSID, rt::Long)        \
  F(ECM_CODE, rt::String<10>)   \
  F(S1, rt::String<30>)         \
  F(S2, rt::String<30>)         \
  F(N1, rt::DecimalField<7, 0>) \
  F(N2, rt::DecimalField<7, 0>) \
  F(N3, rt::DecimalField<7, 0>) \
  F(N4, rt::DecimalField<7, 0>) \
  F(S3, rt::String<50>)         \
  F(S4, rt::String<50>)         \
  F(S5, rt::String<50>)         \
  F(S6, rt::String<50>)         \
  F(S7, rt::String<50>)         \
  F(S8, rt::String<50>)
#define PBDSV_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBDSV_1_FIELDS(F, G, X)
RT_RECORD(PBdsvRecord, PBDSV_FIELDS)
RT_RECORD(PBdsv_1Record, PBDSV_1_FIELDS)
static_assert(sizeof(PBdsvRecord) == 394 && sizeof(PBdsv_1Record) == 390);

inline constexpr rt::KeyDecl DSV_K__{"DSV:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DSV_K__ECM{"DSV:K__ECM", "ECM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DSV_K_CODE{"DSV:K_CODE", "ECM_CODE", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBdsvDecl{.label = "PBdsv",
                                         .prefix = "DSV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBDSV.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBdsvRecordLayout,
                                         .keys = {&DSV_K__, &DSV_K__ECM, &DSV_K_CODE}};
inline constexpr rt::TableDecl PBdsv_1Decl =
    conv::oldSet(PBdsvDecl, "PBdsv_1", "DSV_1", PBdsv_1RecordLayout, "/PAGESIZE=2048", {&DSV_K__ECM, &DSV_K_CODE});
static_assert(rt::valid(PBdsvDecl) && rt::valid(PBdsv_1Decl));

RT_THREAD_TABLE(PBdsv, DSV, PBdsvRecord, PBdsvDecl)
