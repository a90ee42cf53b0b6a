// `BKvlk` (prefix VLK): checked by the conversion and created empty when missing, never converted. No layout of it
// is given beyond its SYSID, its one key (primary, unique, leaving out a zero SYSID); 4 bytes.
// The check only tells whether the file opens in this layout, so nothing more is declared.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define BKVLK_FIELDS(F, G, X) F(SYSID, rt::Long)
RT_RECORD(BKvlkRecord, BKVLK_FIELDS)
static_assert(sizeof(BKvlkRecord) == 4);

inline constexpr rt::KeyDecl VLK_K__{"VLK:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl BKvlkDecl{.label = "BKvlk",
                                         .prefix = "VLK",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKVLK.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &BKvlkRecordLayout,
                                         .keys = {&VLK_K__}};
static_assert(rt::valid(BKvlkDecl));

RT_THREAD_TABLE(BKvlk, VLK, BKvlkRecord, BKvlkDecl)
