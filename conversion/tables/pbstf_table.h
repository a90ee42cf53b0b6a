// `PBstf` (prefix STF): the staff of an account transaction, invoice or order, up to five staff
// codes; 31 bytes. Old set 1 (STF_1, "PBSTF.BTV") has no SYSID. Keys compare texts without regard
// to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBSTF_1_FIELDS(F, G, X) \
  F(ATM_SYSID, rt::Long)        \
  F(DIM_SYSID, rt::Long)        \
  F(OOM_SYSID, rt::Long)        \
  F(STAFF1, rt::String<3>)      \
  F(STAFF2, rt::String<3>)      \
  F(STAFF3, rt::String<3>)      \
  F(STAFF4, rt::String<3>)      \
  F(STAFF5, rt::String<3>)
#define PBSTF_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBSTF_1_FIELDS(F, G, X)
RT_RECORD(PBstfRecord, PBSTF_FIELDS)
RT_RECORD(PBstf_1Record, PBSTF_1_FIELDS)
static_assert(sizeof(PBstfRecord) == 31 && sizeof(PBstf_1Record) == 27);

inline constexpr rt::KeyDecl STF_K__{"STF:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STF_K__ATM{"STF:K__ATM", "ATM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STF_K__DIM{"STF:K__DIM", "DIM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STF_K__OOM{"STF:K__OOM", "OOM_SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBstfDecl{.label = "PBstf",
                                         .prefix = "STF",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBSTF.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBstfRecordLayout,
                                         .keys = {&STF_K__, &STF_K__ATM, &STF_K__DIM, &STF_K__OOM}};
inline constexpr rt::TableDecl PBstf_1Decl = conv::oldSet(PBstfDecl, "PBstf_1", "STF_1", PBstf_1RecordLayout,
                                                          "/PAGESIZE=2048", {&STF_K__ATM, &STF_K__DIM, &STF_K__OOM});
static_assert(rt::valid(PBstfDecl) && rt::valid(PBstf_1Decl));

RT_THREAD_TABLE(PBstf, STF, PBstfRecord, PBstfDecl)
