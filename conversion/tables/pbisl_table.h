// `PBisl` (prefix ISL): the serial-numbered stock items, each naming its serial-number record (SYSID2), as the
// receiver-payment converters look them up: only the fields they read, in that order; 8 bytes. The key leaves out
// records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBISL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(SYSID2, rt::Long)
RT_RECORD(PBislRecord, PBISL_FIELDS)
static_assert(sizeof(PBislRecord) == 8);

inline constexpr rt::KeyDecl ISL_K__{"ISL:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PBislDecl{.label = "PBisl",
                                         .prefix = "ISL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBISL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBislRecordLayout,
                                         .keys = {&ISL_K__}};
static_assert(rt::valid(PBislDecl));

RT_THREAD_TABLE(PBisl, ISL, PBislRecord, PBislDecl)
