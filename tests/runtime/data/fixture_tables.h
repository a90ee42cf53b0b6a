// Tables for the tests of the table run-time: the report dictionary's three tables as the system
// declares them (in the current directory while no company is signed on), and a ledger account
// table with a group.
#pragma once

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

namespace fixture {

// The file type table with an owner password and encryption: its file is encrypted.
inline constexpr rt::TableDecl KErftEncrypted{.label = "KErft",
                                              .prefix = "RFT",
                                              .driver = rt::Driver::Btrieve,
                                              .file = "KERFT.BTV",
                                              .options = "/PAGESIZE=4096",
                                              .owner = "tolvernia",
                                              .encrypted = true,
                                              .layout = &KErftRecordLayout,
                                              .keys = {&RFT_K__, &RFT_KFileType, &RFT_KType}};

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
inline constexpr rt::TableDecl GLaccDecl{.label = "GLacc",
                                         .prefix = "GLA",
                                         .file = "GLACC.BTV",
                                         .options = "/PAGESIZE=512",
                                         .layout = &GLaccRecordLayout,
                                         .keys = {&GLA_K__, &GLA_K_CODE}};
static_assert(rt::valid(GLaccDecl));

}  // namespace fixture
