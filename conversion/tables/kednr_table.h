// `KEdnr` (prefix DNR): the payers of receiver payments, as the receiver-payment converters look them up: only
// the fields they read, in that order; 14 bytes. The key leaves out records whose
// components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEDNR_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(CODE, rt::String<10>)
RT_RECORD(KEdnrRecord, KEDNR_FIELDS)
static_assert(sizeof(KEdnrRecord) == 14);

inline constexpr rt::KeyDecl DNR_K_CODE{"DNR:K_CODE", "CODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl KEdnrDecl{.label = "KEdnr",
                                         .prefix = "DNR",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEDNR.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEdnrRecordLayout,
                                         .keys = {&DNR_K_CODE}};
static_assert(rt::valid(KEdnrDecl));

RT_THREAD_TABLE(KEdnr, DNR, KEdnrRecord, KEdnrDecl)
