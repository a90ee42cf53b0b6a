// `KEsdf` (prefix SDF): checked by the conversion and created empty when missing, never converted. No layout of it
// is given beyond its SYSID, its one key (primary, unique, leaving out a zero SYSID); 4 bytes.
// The check only tells whether the file opens in this layout, so nothing more is declared.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KESDF_FIELDS(F, G, X) F(SYSID, rt::Long)
RT_RECORD(KEsdfRecord, KESDF_FIELDS)
static_assert(sizeof(KEsdfRecord) == 4);

inline constexpr rt::KeyDecl SDF_K__{"SDF:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl KEsdfDecl{.label = "KEsdf",
                                         .prefix = "SDF",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KESDF.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEsdfRecordLayout,
                                         .keys = {&SDF_K__}};
static_assert(rt::valid(KEsdfDecl));

RT_THREAD_TABLE(KEsdf, SDF, KEsdfRecord, KEsdfDecl)
