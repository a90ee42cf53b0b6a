// `BKsup` (prefix BKS): the bank accounts of the names master's banks and suppliers, with the bank
// type and the amount to replenish to; 22 bytes. Old set 1 (BKS_1, "BKSUP.BTV") has no SYSID. Keys
// compare texts without regard to case and leave out records whose components are all zero or
// blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define BKSUP_1_FIELDS(F, G, X) \
  F(BKM_SYSID, rt::Long)        \
  F(ECM_SYSID, rt::Long)        \
  F(BANKTYPE, rt::String<2>)    \
  F(REPLENISHTO, rt::Real)
#define BKSUP_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  BKSUP_1_FIELDS(F, G, X)
RT_RECORD(BKsupRecord, BKSUP_FIELDS)
RT_RECORD(BKsup_1Record, BKSUP_1_FIELDS)
static_assert(sizeof(BKsupRecord) == 22 && sizeof(BKsup_1Record) == 18);

inline constexpr rt::KeyDecl BKS_K__{"BKS:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKS_K__BKM{"BKS:K__BKM", "BKM_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKS_K__ECM{"BKS:K__ECM", "ECM_SYSID", rt::keyOptional};

inline constexpr rt::TableDecl BKsupDecl{.label = "BKsup",
                                         .prefix = "BKS",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKSUP.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &BKsupRecordLayout,
                                         .keys = {&BKS_K__, &BKS_K__BKM, &BKS_K__ECM}};
inline constexpr rt::TableDecl BKsup_1Decl =
    conv::oldSet(BKsupDecl, "BKsup_1", "BKS_1", BKsup_1RecordLayout, "/PAGESIZE=2048", {&BKS_K__BKM, &BKS_K__ECM});
static_assert(rt::valid(BKsupDecl) && rt::valid(BKsup_1Decl));

RT_THREAD_TABLE(BKsup, BKS, BKsupRecord, BKsupDecl)
