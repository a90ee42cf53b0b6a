// `KErfs` (prefix RFS): the field sections, named groups of fields within one file type; 68 bytes.
// Each thread has its own instance, record buffer and use counter. Keys as KErft's: case-blind,
// leaving out all-blank key values, only RFS:K__ unique.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KERFS_FIELDS(F, G, X) \
  F(SysID, rt::Long)          \
  F(RFT_SysID, rt::Long)      \
  F(SectionName, rt::String<60>)
RT_RECORD(KErfsRecord, KERFS_FIELDS)
static_assert(sizeof(KErfsRecord) == 68);

inline std::string kerfsFileName() { return companyFileName("KERFS.BTV"); }

inline constexpr rt::KeyDecl RFS_K__{"RFS:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFS_K_RFT{"RFS:K_RFT", "RFT_SysID SectionName", rt::keyOptional};
inline constexpr rt::TableDecl KErfsDecl{.label = "KErfs",
                                         .prefix = "RFS",
                                         .driver = rt::Driver::Btrieve,
                                         .nameVariable = kerfsFileName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KErfsRecordLayout,
                                         .keys = {&RFS_K__, &RFS_K_RFT}};
static_assert(rt::valid(KErfsDecl));

RT_THREAD_TABLE(KErfs, RFS, KErfsRecord, KErfsDecl)
