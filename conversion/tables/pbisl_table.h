// `PBisl` (prefix ISL): the serial-numbered stock items, each naming its serial-number record (SYSID2), as the
// receiver-payment converters look them up: only the fields they read, in that order; 8 bytes. The key leaves out
// records whose components are all zero or blank. The conversion checks two old sets in the same file, set 1 first,
// and converts neither: set 1 (ISL_1) also held the item's serial number of 20 characters (28 bytes), set 2 (ISL_2)
// held that serial number in place of SYSID2 (24 bytes).
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBISL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(SYSID2, rt::Long)
#define PBISL_1_FIELDS(F, G, X) \
  PBISL_FIELDS(F, G, X)         \
  F(SERIAL, rt::String<20>)
#define PBISL_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(SERIAL, rt::String<20>)
RT_RECORD(PBislRecord, PBISL_FIELDS)
RT_RECORD(PBisl_1Record, PBISL_1_FIELDS)
RT_RECORD(PBisl_2Record, PBISL_2_FIELDS)
static_assert(sizeof(PBislRecord) == 8 && sizeof(PBisl_1Record) == 28 && sizeof(PBisl_2Record) == 24);

inline constexpr rt::KeyDecl ISL_K__{"ISL:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PBislDecl{.label = "PBisl",
                                         .prefix = "ISL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBISL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBislRecordLayout,
                                         .keys = {&ISL_K__}};
inline constexpr rt::TableDecl PBisl_1Decl =
    conv::oldSet(PBislDecl, "PBisl_1", "ISL_1", PBisl_1RecordLayout, "/PAGESIZE=4096", PBislDecl.keys);
inline constexpr rt::TableDecl PBisl_2Decl =
    conv::oldSet(PBislDecl, "PBisl_2", "ISL_2", PBisl_2RecordLayout, "/PAGESIZE=4096", PBislDecl.keys);
static_assert(rt::valid(PBislDecl) && rt::valid(PBisl_1Decl) && rt::valid(PBisl_2Decl));

RT_THREAD_TABLE(PBisl, ISL, PBislRecord, PBislDecl)
