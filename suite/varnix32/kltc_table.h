// `KLTC` (prefix TC): thread messages, one record per message waiting for the window of another
// thread of the same program. One memory-resident table, record buffer and use counter for the
// whole program: a file would mix two programs whose thread numbers coincide. The key orders a
// receiver's messages by thread, then by their arrival number, so that it takes them in the order
// they were added.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table.h"
#include "suite/varnix32/zeroed_record.h"

#define KLTC_FIELDS(F, G, X) \
  F(Thread, rt::Long)        \
  F(Code, rt::Long)          \
  F(Spare, rt::String<16>)   \
  F(FileType, rt::Long)      \
  F(Arrival, rt::Long)
RT_RECORD(KltcRecord, KLTC_FIELDS)
static_assert(sizeof(KltcRecord) == 32);
static_assert(offsetof(KltcRecord, FileType) == 24);

inline constexpr rt::KeyDecl TC_K_Thread{"TC:K_Thread", "Thread Arrival", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::TableDecl KltcDecl{.label = "KLTC",
                                        .prefix = "TC",
                                        .driver = rt::Driver::Memory,
                                        .file = "KLTC",
                                        .layout = &KltcRecordLayout,
                                        .keys = {&TC_K_Thread}};
static_assert(rt::valid(KltcDecl));

inline KltcRecord TC = zeroedRecord<KltcRecord>();
inline rt::Table KLTC{KltcDecl, TC};
