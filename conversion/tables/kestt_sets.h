// The staff master `KEstt` as the converter opens it, and its old set 1 (STT_1) in "KESTT.BTV":
// the record up to DISTANCE (418 bytes) with the notes in a memo of 10,000 characters beside it,
// and the current keys.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "staff/tables/kestt_table.h"

RT_RECORD(KEstt_1Record, KESTT_1_FIELDS)
static_assert(sizeof(KEstt_1Record) == 418);

inline constexpr rt::TableDecl KEsttTarget = conv::asTarget(KEsttDecl, "KESTT.BTV");
inline constexpr rt::TableDecl KEstt_1Decl = conv::withMemo(
    conv::oldSet(KEsttTarget, "KEstt_1", "STT_1", KEstt_1RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEsttDecl.keys),
    "NOTES", 10000);
static_assert(rt::valid(KEsttTarget) && rt::valid(KEstt_1Decl));
