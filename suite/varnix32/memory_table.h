// `Memory` (prefix MEM): the program record, one memory-resident record shared by every thread:
// status text, company code, version texts, user and computer names and diagnostics switches.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table.h"
#include "suite/varnix32/zeroed_record.h"

// RT_RECORD builds both the MemoryRecord struct and the MemoryRecordLayout used below from this
// one list, so a field is added or moved here only. The order of the entries is the order of the
// bytes: DATAVERSION takes bytes 0 to 3 and DATAVERDESC begins at byte 4.
#define MEMORY_FIELDS(F, G, X)         \
  F(DATAVERSION, rt::Long)             \
  F(DATAVERDESC, rt::String<20>)       \
  F(KLPROCEDURENAME, rt::String<30>)   \
  F(KLPRODUCTNAME, rt::String<60>)     \
  F(KLVERSION, rt::String<20>)         \
  F(KLVERSIONNUM, rt::String<10>)      \
  F(KLVERSIONSUB, rt::String<10>)      \
  F(KLVERSIONEXT, rt::String<10>)      \
  F(KLVERSIONEXTTEXT, rt::String<10>)  \
  F(KLCOMPILEDATE, rt::Long)           \
  F(DATE, rt::Long)                    \
  F(USERID, rt::String<10>)            \
  F(CO_CODE, rt::String<5>)            \
  F(COMPUTERNAME, rt::String<100>)     \
  F(USERNAME, rt::String<255>)         \
  F(PATH, rt::CString<255>)            \
  F(XTEMPPATH, rt::CString<255>)       \
  F(XSQLOWNERSTRING, rt::CString<255>) \
  F(TYPE, rt::String<128>)             \
  F(MODULE, rt::String<3>)             \
  F(COMPILEFLAG, rt::String<50>)       \
  F(DEBUG, rt::Byte)                   \
  F(DEBUGCOUNT, rt::Long)              \
  F(DEBUGACTIVE, rt::Byte)             \
  F(DEBUGMAXCOUNT, rt::Long)           \
  F(TCEVENT, rt::Long)                 \
  F(SUPPRESSPOPUPS, rt::Byte)          \
  F(POPUPMESSAGE, rt::String<80>)
RT_RECORD(MemoryRecord, MEMORY_FIELDS)

inline constexpr rt::TableDecl MemoryDecl{
    .label = "Memory", .prefix = "MEM", .driver = rt::Driver::Memory, .file = "Memory", .layout = &MemoryRecordLayout};
static_assert(rt::valid(MemoryDecl));

// Zero bytes make PATH an empty string until something sets it, and companyFileName then returns
// the bare file name. It must stay ahead of Memory, which is constructed on it.
inline MemoryRecord MEM = zeroedRecord<MemoryRecord>();
// Uses MEM as its record buffer. Being inline, both are single objects however many sources
// include this header.
inline rt::Table Memory{MemoryDecl, MEM};
