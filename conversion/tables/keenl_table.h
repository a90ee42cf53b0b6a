// `KEenl` (prefix ENL): the links of a person name (PBenm) to other records, by type, with their
// place in the list and a text; 48 bytes. Old set 1 (ENL_1, "KEENL.BTV") has no ACTIVE. Keys
// compare texts without regard to case and leave out records whose components are all zero or
// blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define ENL_LINK(F, G, X) \
  F(TYPE, rt::String<1>)  \
  F(ENM_SYSID, rt::Long)  \
  F(SEQ, rt::Long)        \
  F(LINK_SYSID, rt::Long) \
  F(LINK_TEXT, rt::String<30>)
#define KEENL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  ENL_LINK(F, G, X)
#define KEENL_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  ENL_LINK(F, G, X)
RT_RECORD(KEenlRecord, KEENL_FIELDS)
RT_RECORD(KEenl_1Record, KEENL_1_FIELDS)
static_assert(sizeof(KEenlRecord) == 48 && sizeof(KEenl_1Record) == 47);

inline constexpr rt::KeyDecl ENL_K__{"ENL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ENL_K_ENM_LINK{"ENL:K_ENM_LINK", "TYPE ENM_SYSID LINK_SYSID",
                                            rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ENL_K_LINK_ENM{"ENL:K_LINK_ENM", "TYPE LINK_SYSID ENM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl ENL_K_ENM_TEXT{"ENL:K_ENM_TEXT", "TYPE ENM_SYSID LINK_TEXT", rt::keyOptional};
inline constexpr rt::KeyDecl ENL_K_SEQ{"ENL:K_SEQ", "TYPE ENM_SYSID SEQ", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl KEenlDecl{
    .label = "KEenl",
    .prefix = "ENL",
    .driver = rt::Driver::Btrieve,
    .file = "KEENL.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &KEenlRecordLayout,
    .keys = {&ENL_K__, &ENL_K_ENM_LINK, &ENL_K_LINK_ENM, &ENL_K_ENM_TEXT, &ENL_K_SEQ}};
inline constexpr rt::TableDecl KEenl_1Decl =
    conv::oldSet(KEenlDecl, "KEenl_1", "ENL_1", KEenl_1RecordLayout, "/PAGESIZE=4096", KEenlDecl.keys);
static_assert(rt::valid(KEenlDecl) && rt::valid(KEenl_1Decl));

RT_THREAD_TABLE(KEenl, ENL, KEenlRecord, KEenlDecl)
