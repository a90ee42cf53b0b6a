// `PB3mm` (prefix PB3): the short memos, texts of up to 360 characters attached to a record of another
// table (TYPE names the kind, SYSID the record, SEQ orders several); 371 bytes. Old set 1 (PB3_1)
// kept the text in a memo beside a 10-byte record, in "PB3MM.BTV"; the current file is
// "PB3mm.BTV". The key compares texts without regard to case and leaves out records whose
// components are all zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PB3_OWNER(F, G, X) \
  F(TYPE, rt::String<2>)   \
  F(SYSID, rt::Long)       \
  F(SEQ, rt::Long)
#define PB3MM_FIELDS(F, G, X) \
  PB3_OWNER(F, G, X)          \
  F(MEMO, rt::CString<361>)
#define PB3MM_1_FIELDS(F, G, X) PB3_OWNER(F, G, X)
RT_RECORD(PB3mmRecord, PB3MM_FIELDS)
RT_RECORD(PB3mm_1Record, PB3MM_1_FIELDS)
static_assert(sizeof(PB3mmRecord) == 371 && sizeof(PB3mm_1Record) == 10);

inline constexpr rt::KeyDecl PB3_K_SYSID{"PB3:K_SYSID", "TYPE SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PB3_1_K_SYSID{"PB3_1:K_SYSID", "TYPE SYSID SEQ", rt::keyOptional};

inline constexpr rt::TableDecl PB3mmDecl{.label = "PB3mm",
                                         .prefix = "PB3",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PB3mm.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PB3mmRecordLayout,
                                         .keys = {&PB3_K_SYSID}};
inline constexpr rt::TableDecl PB3mm_1Decl =
    conv::withMemo(conv::inFile(conv::oldSet(PB3mmDecl, "PB3mm_1", "PB3_1", PB3mm_1RecordLayout,
                                             "/PAGESIZE=512 /MEMO=SINGLE", {&PB3_1_K_SYSID}),
                                "PB3MM.BTV"),
                   "MEMO", 360);
static_assert(rt::valid(PB3mmDecl) && rt::valid(PB3mm_1Decl));

RT_THREAD_TABLE(PB3mm, PB3, PB3mmRecord, PB3mmDecl)
