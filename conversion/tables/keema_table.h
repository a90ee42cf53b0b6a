// `KEema` (prefix EMA): the e-mail addresses of a names-master record, each with its place in the
// list, the name's code, the address and a name; 144 bytes. Old set 1 (EMA_1, "KEEMA.BTV") has no
// ACTIVE. Keys compare texts without regard to case and leave out records whose components are all
// zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define EMA_ADDRESS(F, G, X)  \
  F(SEQ, rt::Long)            \
  F(ECM_SYSID, rt::Long)      \
  F(ECM_CODE, rt::String<10>) \
  F(EMAIL, rt::String<70>)    \
  F(NAME, rt::String<50>)     \
  F(FLAG_MAIN, rt::Byte)
#define KEEMA_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  EMA_ADDRESS(F, G, X)
#define KEEMA_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  EMA_ADDRESS(F, G, X)
RT_RECORD(KEemaRecord, KEEMA_FIELDS)
RT_RECORD(KEema_1Record, KEEMA_1_FIELDS)
static_assert(sizeof(KEemaRecord) == 144 && sizeof(KEema_1Record) == 143);

inline constexpr rt::KeyDecl EMA_K__{"EMA:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EMA_K_ECM_SEQ{"EMA:K_ECM_SEQ", "ECM_SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EMA_K_ECM_NAME{"EMA:K_ECM_NAME", "ECM_SYSID NAME", rt::keyOptional};
inline constexpr rt::KeyDecl EMA_K_ECM_EMAIL{"EMA:K_ECM_EMAIL", "ECM_SYSID EMAIL", rt::keyOptional};
inline constexpr rt::KeyDecl EMA_K_CODE_NAME{"EMA:K_CODE_NAME", "ECM_CODE NAME", rt::keyOptional};

inline constexpr rt::TableDecl KEemaDecl{
    .label = "KEema",
    .prefix = "EMA",
    .driver = rt::Driver::Btrieve,
    .file = "KEEMA.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &KEemaRecordLayout,
    .keys = {&EMA_K__, &EMA_K_ECM_SEQ, &EMA_K_ECM_NAME, &EMA_K_ECM_EMAIL, &EMA_K_CODE_NAME}};
inline constexpr rt::TableDecl KEema_1Decl =
    conv::oldSet(KEemaDecl, "KEema_1", "EMA_1", KEema_1RecordLayout, "/PAGESIZE=4096", KEemaDecl.keys);
static_assert(rt::valid(KEemaDecl) && rt::valid(KEema_1Decl));

RT_THREAD_TABLE(KEema, EMA, KEemaRecord, KEemaDecl)
