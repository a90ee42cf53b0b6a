// The staff schedule `KEsts` as the converter opens it, and its old set 1 (STS_1) in "KESTS.BTV":
// the record up to COMPLETEDUNITS (25 bytes) with the notes in a memo of 1,000 characters beside
// it, and the current keys.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "staff/tables/kests_table.h"

RT_RECORD(KEsts_1Record, KESTS_1_FIELDS)
static_assert(sizeof(KEsts_1Record) == 25);

inline constexpr rt::TableDecl KEstsTarget = conv::asTarget(KEstsDecl, "KESTS.BTV");
inline constexpr rt::TableDecl KEsts_1Decl = conv::withMemo(
    conv::oldSet(KEstsTarget, "KEsts_1", "STS_1", KEsts_1RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEstsDecl.keys),
    "NOTES", 1000);
static_assert(rt::valid(KEstsTarget) && rt::valid(KEsts_1Decl));
