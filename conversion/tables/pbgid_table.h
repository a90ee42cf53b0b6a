// `PBgid` (prefix GID): the item groups by type and code, with a description, three ledger
// accounts, flags, a number and a rate; 54 bytes. Old set 1 (GID_1, "PBGID.BTV") has no SYSID or
// ACTIVE and ends in a NULL byte. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GID_GROUP(F, G, X) \
  F(TYPE, rt::String<1>)   \
  F(CODE, rt::String<3>)   \
  F(DESC, rt::String<20>)  \
  F(ACC1, rt::Long)        \
  F(ACC2, rt::Long)        \
  F(ACC3, rt::Long)        \
  F(F1, rt::String<1>)     \
  F(F2, rt::String<1>)     \
  F(F3, rt::String<1>)     \
  F(F4, rt::String<3>)     \
  F(F5, rt::String<2>)     \
  F(NUM, rt::Short)        \
  F(RATE, rt::DecimalField<5, 2>)
#define PBGID_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  GID_GROUP(F, G, X)
#define PBGID_1_FIELDS(F, G, X) \
  GID_GROUP(F, G, X)            \
  F(NULL_, rt::Byte)
RT_RECORD(PBgidRecord, PBGID_FIELDS)
RT_RECORD(PBgid_1Record, PBGID_1_FIELDS)
static_assert(sizeof(PBgidRecord) == 54 && sizeof(PBgid_1Record) == 50);

inline constexpr rt::KeyDecl GID_K__{"GID:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GID_K_CODE{"GID:K_CODE", "TYPE CODE", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBgidDecl{.label = "PBgid",
                                         .prefix = "GID",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBGID.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PBgidRecordLayout,
                                         .keys = {&GID_K__, &GID_K_CODE}};
inline constexpr rt::TableDecl PBgid_1Decl =
    conv::oldSet(PBgidDecl, "PBgid_1", "GID_1", PBgid_1RecordLayout, "/PAGESIZE=512", {&GID_K_CODE});
static_assert(rt::valid(PBgidDecl) && rt::valid(PBgid_1Decl));

RT_THREAD_TABLE(PBgid, GID, PBgidRecord, PBgidDecl)
