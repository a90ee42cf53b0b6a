// `PBism` (prefix ISM): the serial numbers of stock items, as the receiver-payment converters look them up: only
// the fields they read, in that order; 64 bytes. The key leaves out records whose
// components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBISM_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(SERIAL2, rt::String<30>)  \
  F(SERIAL3, rt::String<30>)
RT_RECORD(PBismRecord, PBISM_FIELDS)
static_assert(sizeof(PBismRecord) == 64);

inline constexpr rt::KeyDecl ISM_K__{"ISM:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PBismDecl{.label = "PBism",
                                         .prefix = "ISM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBISM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBismRecordLayout,
                                         .keys = {&ISM_K__}};
static_assert(rt::valid(PBismDecl));

RT_THREAD_TABLE(PBism, ISM, PBismRecord, PBismDecl)
