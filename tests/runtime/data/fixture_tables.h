// Tables declared as the system declares them, for the tests of the table run-time: the report
// dictionary's three tables and a ledger account table with a group, in their stated layouts.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

namespace fixture {

#define KERFT_FIELDS(F, G, X) \
  F(SysID, rt::Long)          \
  F(Type, rt::String<5>)      \
  F(FileType, rt::String<100>)
RT_RECORD(KErftRecord, KERFT_FIELDS)

inline constexpr rt::KeyDecl RFT_K__{"RFT:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFT_KFileType{"RFT:KFileType", "FileType", rt::keyOptional};
inline constexpr rt::KeyDecl RFT_KType{"RFT:KType", "Type", rt::keyOptional};
inline constexpr rt::TableDecl KErftDecl{.label = "KErft", .prefix = "RFT", .driver = rt::Driver::Btrieve,
                                         .file = "KERFT.BTV", .options = "/PAGESIZE=4096",
                                         .layout = &KErftRecordLayout,
                                         .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};
static_assert(rt::valid(KErftDecl));
// The same table with an owner password and encryption: its file is encrypted.
inline constexpr rt::TableDecl KErftEncrypted{.label = "KErft", .prefix = "RFT", .driver = rt::Driver::Btrieve,
                                              .file = "KERFT.BTV", .options = "/PAGESIZE=4096",
                                              .owner = "tolvernia", .encrypted = true, .layout = &KErftRecordLayout,
                                              .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};

#define KERFS_FIELDS(F, G, X) \
  F(SysID, rt::Long)          \
  F(RFT_SysID, rt::Long)      \
  F(SectionName, rt::String<60>)
RT_RECORD(KErfsRecord, KERFS_FIELDS)

inline constexpr rt::KeyDecl RFS_K__{"RFS:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFS_K_RFT{"RFS:K_RFT", "RFT_SysID SectionName", rt::keyOptional};
inline constexpr rt::TableDecl KErfsDecl{.label = "KErfs", .prefix = "RFS", .file = "KERFS.BTV",
                                         .layout = &KErfsRecordLayout, .keys = {&RFS_K__, &RFS_K_RFT}};
static_assert(rt::valid(KErfsDecl));

#define KERFL_FIELDS(F, G, X)     \
  F(SysID, rt::Long)              \
  F(RFT_SysID, rt::Long)          \
  F(RFS_SysID, rt::Long)          \
  F(Sequence, rt::Long)           \
  F(FieldName, rt::String<30>)    \
  F(FieldNumber, rt::Long)        \
  F(AllowedUse, rt::String<20>)   \
  F(FieldPicture, rt::String<259>) \
  F(Offset, rt::Long)             \
  F(Alignment, rt::String<1>)
RT_RECORD(KErflRecord, KERFL_FIELDS)

inline constexpr rt::KeyDecl RFL_K__{"RFL:K__", "SysID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl RFL_K_Sequence{"RFL:K_Sequence", "RFT_SysID RFS_SysID Sequence", rt::keyOptional};
inline constexpr rt::TableDecl KErflDecl{.label = "KErfl", .prefix = "RFL", .file = "KERFL.BTV",
                                         .layout = &KErflRecordLayout, .keys = {&RFL_K__, &RFL_K_Sequence}};
static_assert(rt::valid(KErflDecl));

// The ledger account table: a group of four code parts, keyed by them.
#define GLACC_CODE(F, G, X) \
  F(NUM1, rt::String<4>)    \
  F(NUM2, rt::String<4>)    \
  F(NUM3, rt::String<4>)    \
  F(DEPT, rt::String<3>)
#define GLACC_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  G(CODE, GLACC_CODE)         \
  F(TITLE, rt::String<30>)    \
  F(LEVEL, rt::String<1>)     \
  F(TYPE, rt::String<1>)      \
  F(BAL, rt::String<1>)       \
  F(PROMPT, rt::String<1>)    \
  F(SPLIT, rt::String<1>)     \
  F(MASK, rt::String<10>)     \
  F(NOTE, rt::String<5>)      \
  F(CODE2, rt::String<15>)    \
  F(FORWARD, rt::Long)        \
  F(TITLE2, rt::String<30>)
RT_RECORD(GLaccRecord, GLACC_FIELDS)

inline constexpr rt::KeyDecl GLA_K__{"GLA:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLA_K_CODE{"GLA:K_CODE", "NUM1 NUM2 NUM3 DEPT", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl GLaccDecl{.label = "GLacc", .prefix = "GLA", .file = "GLACC.BTV",
                                         .options = "/PAGESIZE=512", .layout = &GLaccRecordLayout,
                                         .keys = {&GLA_K__, &GLA_K_CODE}};
static_assert(rt::valid(GLaccDecl));

}  // namespace fixture
