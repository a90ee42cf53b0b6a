// `KErzl` (prefix RZL): the region of each zip code; 24 bytes. Old set 1 (RZL_1) is the same
// record in the TopSpeed file "KERZL.TPS"; the current table is "KERZL.BTV". Keys compare texts
// without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KERZL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(REGION, rt::String<10>)   \
  F(ZIPCODE, rt::String<10>)
RT_RECORD(KErzlRecord, KERZL_FIELDS)
static_assert(sizeof(KErzlRecord) == 24);

inline constexpr rt::KeyDecl RZL_K__{"RZL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RZL_K_REGION{"RZL:K_REGION", "REGION ZIPCODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RZL_K_ZIP{"RZL:K_ZIP", "ZIPCODE", rt::keyOptional};

inline constexpr rt::TableDecl KErzlDecl{.label = "KErzl",
                                         .prefix = "RZL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KERZL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KErzlRecordLayout,
                                         .keys = {&RZL_K__, &RZL_K_REGION, &RZL_K_ZIP}};
inline constexpr rt::TableDecl KErzl_1Decl =
    conv::inFile(conv::oldSet(KErzlDecl, "KErzl_1", "RZL_1", KErzlRecordLayout, "", KErzlDecl.keys), "KERZL.TPS",
                 rt::Driver::TopSpeed);
static_assert(rt::valid(KErzlDecl) && rt::valid(KErzl_1Decl));

RT_THREAD_TABLE(KErzl, RZL, KErzlRecord, KErzlDecl)
