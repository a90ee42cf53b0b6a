// `KELVO` (prefix KEL): the suite settings record, one memory-resident record shared by every
// thread, read from the suite INI at start-up and written back when the frame closes.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table.h"
#include "suite/varnix32/zeroed_record.h"

#define KELVO_FIELDS(F, G, X)             \
  F(WorkingDir, rt::String<128>)          \
  F(ProgramDir, rt::String<128>)          \
  F(DefaultCompanyCode, rt::String<5>)    \
  F(LastOpenedCompanyCode, rt::String<5>) \
  F(OpenType, rt::String<10>)             \
  F(Diagnostics, rt::Byte)                \
  F(ErrorFile, rt::String<12>)            \
  F(BaseFontSize, rt::String<2>)          \
  F(BKU_ID, rt::String<10>)               \
  F(SQLdbConnectPath, rt::String<128>)
RT_RECORD(KelvoRecord, KELVO_FIELDS)

inline constexpr rt::TableDecl KelvoDecl{
    .label = "KELVO", .prefix = "KEL", .driver = rt::Driver::Memory, .file = "KELVO", .layout = &KelvoRecordLayout};
static_assert(rt::valid(KelvoDecl));

inline KelvoRecord KEL = zeroedRecord<KelvoRecord>();
inline rt::Table KELVO{KelvoDecl, KEL};
