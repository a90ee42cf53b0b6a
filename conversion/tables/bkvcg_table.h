// `BKvcg` (prefix BKV): the card transactions sent to the processor, one record per request with
// its links, type, terminal, card holder, batch and 600 bytes of message data; 724 bytes. The file
// is guarded by its owner password and encrypted with it. Old set 1 (BKV_1, "BKVCG.BTV") has the
// same fields and keys and neither password nor encryption. Keys compare texts without regard to
// case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define BKV_DATA(F, G, X) F(BYTES, rt::Array<rt::Byte, 600>)
#define BKVCG_FIELDS(F, G, X)   \
  F(SYSID, rt::Long)            \
  F(BKR_SYSID, rt::Long)        \
  F(BKM_SYSID, rt::Long)        \
  F(BKZ_SYSID, rt::Long)        \
  F(ECM_SYSID, rt::Long)        \
  F(NEXT_SYSID, rt::Long)       \
  F(PRIOR_SYSID, rt::Long)      \
  F(SIBLING_SYSID, rt::Long)    \
  F(ADJUSTS_SYSID, rt::Long)    \
  F(BATCH_SYSID, rt::Long)      \
  F(TYPE, rt::String<10>)       \
  F(VERSION, rt::String<10>)    \
  F(DATE, rt::Long)             \
  F(TIME, rt::Long)             \
  F(TERMINAL, rt::String<4>)    \
  F(CARDHOLDER, rt::String<40>) \
  F(SEQ, rt::Long)              \
  F(BATCHSTEPNUM, rt::Long)     \
  F(BATCHABLE, rt::Byte)        \
  F(VOID, rt::Byte)             \
  F(PREAUTH, rt::Byte)          \
  F(POSTED, rt::Byte)           \
  G(DATA, BKV_DATA)
RT_RECORD(BKvcgRecord, BKVCG_FIELDS)
static_assert(sizeof(BKvcgRecord) == 724);

inline constexpr rt::KeyDecl BKV_K__{"BKV:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_BKR{"BKV:K_BKR", "BKR_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_ECM{"BKV:K_ECM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_ADJUST{"BKV:K_ADJUST", "ADJUSTS_SYSID SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_BATCH_STEP{"BKV:K_BATCH_STEP", "BKM_SYSID BATCH_SYSID BATCHSTEPNUM",
                                              rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_BATCHABLE{"BKV:K_BATCHABLE", "BKZ_SYSID POSTED BATCHABLE TYPE", rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_TERMINAL{"BKV:K_TERMINAL", "POSTED TYPE BKZ_SYSID BATCH_SYSID DATE TIME SYSID",
                                            rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_REVIEW{"BKV:K_REVIEW", "BKM_SYSID TYPE BATCH_SYSID SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl BKV_K_TYPE{"BKV:K_TYPE", "TYPE POSTED BATCH_SYSID DATE TIME SYSID", rt::keyOptional};

inline constexpr rt::TableDecl BKvcgDecl{.label = "BKvcg",
                                         .prefix = "BKV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKVCG.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .owner = "#%!)+^47&=k",
                                         .encrypted = true,
                                         .layout = &BKvcgRecordLayout,
                                         .keys = {&BKV_K__, &BKV_K_BKR, &BKV_K_ECM, &BKV_K_ADJUST, &BKV_K_BATCH_STEP,
                                                  &BKV_K_BATCHABLE, &BKV_K_TERMINAL, &BKV_K_REVIEW, &BKV_K_TYPE}};
inline constexpr rt::TableDecl BKvcg_1Decl =
    conv::oldSet(BKvcgDecl, "BKvcg_1", "BKV_1", BKvcgRecordLayout, "/PAGESIZE=4096", BKvcgDecl.keys);
static_assert(rt::valid(BKvcgDecl) && rt::valid(BKvcg_1Decl));

RT_THREAD_TABLE(BKvcg, BKV, BKvcgRecord, BKvcgDecl)
