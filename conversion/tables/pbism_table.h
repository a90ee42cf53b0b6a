// `PBism` (prefix ISM): the serial numbers of stock items, as the receiver-payment converters look them up: only
// the fields they read, in that order; 64 bytes. The key leaves out records whose
// components are all zero or blank. The conversion checks two old sets in the same file, set 1 first, and converts
// neither: set 1 (ISM_1) held both serial numbers in 20 characters (44 bytes), set 2 (ISM_2) only the first (24
// bytes).
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBISM_LIST(F, G, X, SERIAL_SIZE) \
  F(SYSID, rt::Long)                     \
  F(SERIAL2, rt::String<SERIAL_SIZE>)    \
  F(SERIAL3, rt::String<SERIAL_SIZE>)
#define PBISM_FIELDS(F, G, X) PBISM_LIST(F, G, X, 30)
#define PBISM_1_FIELDS(F, G, X) PBISM_LIST(F, G, X, 20)
#define PBISM_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(SERIAL2, rt::String<20>)
RT_RECORD(PBismRecord, PBISM_FIELDS)
RT_RECORD(PBism_1Record, PBISM_1_FIELDS)
RT_RECORD(PBism_2Record, PBISM_2_FIELDS)
static_assert(sizeof(PBismRecord) == 64 && sizeof(PBism_1Record) == 44 && sizeof(PBism_2Record) == 24);

inline constexpr rt::KeyDecl ISM_K__{"ISM:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PBismDecl{.label = "PBism",
                                         .prefix = "ISM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBISM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBismRecordLayout,
                                         .keys = {&ISM_K__}};
inline constexpr rt::TableDecl PBism_1Decl =
    conv::oldSet(PBismDecl, "PBism_1", "ISM_1", PBism_1RecordLayout, "/PAGESIZE=4096", PBismDecl.keys);
inline constexpr rt::TableDecl PBism_2Decl =
    conv::oldSet(PBismDecl, "PBism_2", "ISM_2", PBism_2RecordLayout, "/PAGESIZE=4096", PBismDecl.keys);
static_assert(rt::valid(PBismDecl) && rt::valid(PBism_1Decl) && rt::valid(PBism_2Decl));

RT_THREAD_TABLE(PBism, ISM, PBismRecord, PBismDecl)
