// `PB7mm` (prefix PB7): the long memos, texts of up to 1400 characters attached to a record of another
// table (TYPE names the kind, SYSID the record, SEQ orders several); 1411 bytes. Old set 1 (PB7_1)
// kept the text in a memo beside a 10-byte record, in "PB7MM.BTV"; the current file is
// "PB7mm.BTV". The key compares texts without regard to case and leaves out records whose
// components are all zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PB7_OWNER(F, G, X) \
  F(TYPE, rt::String<2>)   \
  F(SYSID, rt::Long)       \
  F(SEQ, rt::Long)
#define PB7MM_FIELDS(F, G, X) \
  PB7_OWNER(F, G, X)          \
  F(MEMO, rt::CString<1401>)
#define PB7MM_1_FIELDS(F, G, X) PB7_OWNER(F, G, X)
RT_RECORD(PB7mmRecord, PB7MM_FIELDS)
RT_RECORD(PB7mm_1Record, PB7MM_1_FIELDS)
static_assert(sizeof(PB7mmRecord) == 1411 && sizeof(PB7mm_1Record) == 10);

inline constexpr rt::KeyDecl PB7_K_SYSID{"PB7:K_SYSID", "TYPE SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PB7_1_K_SYSID{"PB7_1:K_SYSID", "TYPE SYSID SEQ", rt::keyOptional};

inline constexpr rt::TableDecl PB7mmDecl{.label = "PB7mm",
                                         .prefix = "PB7",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PB7mm.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PB7mmRecordLayout,
                                         .keys = {&PB7_K_SYSID}};
inline constexpr rt::TableDecl PB7mm_1Decl =
    conv::withMemo(conv::inFile(conv::oldSet(PB7mmDecl, "PB7mm_1", "PB7_1", PB7mm_1RecordLayout,
                                             "/PAGESIZE=512 /MEMO=SINGLE", {&PB7_1_K_SYSID}),
                                "PB7MM.BTV"),
                   "MEMO", 1400);
static_assert(rt::valid(PB7mmDecl) && rt::valid(PB7mm_1Decl));

RT_THREAD_TABLE(PB7mm, PB7, PB7mmRecord, PB7mmDecl)
