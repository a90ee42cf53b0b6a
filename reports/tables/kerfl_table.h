// `KErfl` (prefix RFL): the field list, one record per field a report may show, within one file
// type and one section; 334 bytes. Each thread has its own instance, record buffer and use
// counter. Keys as KErft's: case-blind, leaving out all-blank key values, only RFL:K__ unique.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KERFL_FIELDS(F, G, X)      \
  F(SysID, rt::Long)               \
  F(RFT_SysID, rt::Long)           \
  F(RFS_SysID, rt::Long)           \
  F(Sequence, rt::Long)            \
  F(FieldName, rt::String<30>)     \
  F(FieldNumber, rt::Long)         \
  F(AllowedUse, rt::String<20>)    \
  F(FieldPicture, rt::String<259>) \
  F(Offset, rt::Long)              \
  F(Alignment, rt::String<1>)
RT_RECORD(KErflRecord, KERFL_FIELDS)
static_assert(sizeof(KErflRecord) == 334);

inline std::string kerflFileName() { return companyFileName("KERFL.BTV"); }

inline constexpr rt::KeyDecl RFL_K__{"RFL:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_RFT{"RFL:K_RFT", "RFT_SysID", rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_RFS{"RFL:K_RFS", "RFS_SysID", rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_Sequence{"RFL:K_Sequence", "RFT_SysID RFS_SysID Sequence", rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_RFT_N{"RFL:K_RFT_N", "RFT_SysID FieldName FieldNumber", rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_RFT_RFS_DN{"RFL:K_RFT_RFS_DN", "RFT_SysID RFS_SysID FieldName FieldNumber",
                                              rt::keyOptional};
inline constexpr rt::TableDecl KErflDecl{
    .label = "KErfl",
    .prefix = "RFL",
    .driver = rt::Driver::Btrieve,
    .nameVariable = kerflFileName,
    .options = "/PAGESIZE=4096",
    .layout = &KErflRecordLayout,
    .keys = {&RFL_K__, &RFL_K_RFT, &RFL_K_RFS, &RFL_K_Sequence, &RFL_K_RFT_N, &RFL_K_RFT_RFS_DN}};
static_assert(rt::valid(KErflDecl));

RT_THREAD_TABLE(KErfl, RFL, KErflRecord, KErflDecl)
