// `KErft` (prefix RFT): the report file types, one record per kind of source reports are written
// over; 109 bytes. Each thread has its own instance, record buffer and use counter. Every key
// compares texts without regard to case and leaves out records whose key fields are all zero or
// blank; only RFT:K__ is unique.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KERFT_FIELDS(F, G, X) \
  F(SysID, rt::Long)          \
  F(Type, rt::String<5>)      \
  F(FileType, rt::String<100>)
RT_RECORD(KErftRecord, KERFT_FIELDS)
static_assert(sizeof(KErftRecord) == 109);

inline std::string kerftFileName() { return companyFileName("KERFT.BTV"); }

inline constexpr rt::KeyDecl RFT_K__{"RFT:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFT_KFileType{"RFT:KFileType", "FileType", rt::keyOptional};
inline constexpr rt::KeyDecl RFT_KType{"RFT:KType", "Type", rt::keyOptional};
inline constexpr rt::TableDecl KErftDecl{.label = "KErft",
                                         .prefix = "RFT",
                                         .driver = rt::Driver::Btrieve,
                                         .nameVariable = kerftFileName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KErftRecordLayout,
                                         .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
static_assert(rt::valid(KErftDecl));

RT_THREAD_TABLE(KErft, RFT, KErftRecord, KErftDecl)
