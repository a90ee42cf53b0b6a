// `KEdnh` (prefix DNH): the history of receiver payments with the commission paid, as the receiver-payment converters
// look them up: only the fields they read, in that order; 12 bytes. The file is guarded by its owner password and
// encrypted with it. The key leaves out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEDNH_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(COMMISSIONAMOUNT, rt::Real)
RT_RECORD(KEdnhRecord, KEDNH_FIELDS)
static_assert(sizeof(KEdnhRecord) == 12);

inline constexpr rt::KeyDecl DNH_K__{"DNH:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl KEdnhDecl{.label = "KEdnh",
                                         .prefix = "DNH",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEDNH.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .owner = "*(5]^~w=2?;!",
                                         .encrypted = true,
                                         .layout = &KEdnhRecordLayout,
                                         .keys = {&DNH_K__}};
static_assert(rt::valid(KEdnhDecl));

RT_THREAD_TABLE(KEdnh, DNH, KEdnhRecord, KEdnhDecl)
