// `GLacc` (prefix GLA): the chart of accounts, one record per account with its four-part number,
// titles, level, type and defaults; 119 bytes. The file "GLacc.BTV" lies in the company's data
// folder, the current directory. Each thread has its own instance, record buffer and use counter.
// Keys compare texts without regard to case and leave out records whose components are all zero
// or blank; GLA:K_CODE2 alone allows equal values.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GLA_CODE(F, G, X) \
  F(NUM1, rt::String<4>)  \
  F(NUM2, rt::String<4>)  \
  F(NUM3, rt::String<4>)  \
  F(DEPT, rt::String<3>)
// The fields after ACTIVE, which the old set 1 has as well.
#define GLA_ACCOUNT(F, G, X)         \
  G(CODE, GLA_CODE, "CodeGroup")     \
  F(TITLE, rt::String<30>)           \
  X(LEVEL, "LevelOf", rt::String<1>) \
  F(TYPE, rt::String<1>)             \
  F(BAL, rt::String<1>)              \
  F(PROMPT, rt::String<1>)           \
  F(SPLIT, rt::String<1>)            \
  F(MASK, rt::String<10>)            \
  F(NOTE, rt::String<5>)             \
  F(CODE2, rt::String<15>)           \
  F(FORWARD, rt::Long)               \
  F(TITLE2, rt::String<30>)
#define GLACC_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  GLA_ACCOUNT(F, G, X)
RT_RECORD(GLaccRecord, GLACC_FIELDS)
static_assert(sizeof(GLaccRecord) == 119);
static_assert(offsetof(GLaccRecord, NUM1) == 5 && offsetof(GLaccRecord, TITLE) == 20);
static_assert(offsetof(GLaccRecord, CODE2) == 70 && offsetof(GLaccRecord, TITLE2) == 89);

inline constexpr rt::KeyDecl GLA_K__{"GLA:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLA_K_CODE{"GLA:K_CODE", "NUM1 NUM2 NUM3 DEPT", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLA_K_CODE2{"GLA:K_CODE2", "CODE2", rt::keyOptional};
inline constexpr rt::TableDecl GLaccDecl{.label = "GLacc",
                                         .prefix = "GLA",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "GLacc.BTV",
                                         .options = "/PAGESIZE=512",
                                         .layout = &GLaccRecordLayout,
                                         .keys = {&GLA_K__, &GLA_K_CODE, &GLA_K_CODE2}};
static_assert(rt::valid(GLaccDecl));

RT_THREAD_TABLE(GLacc, GLA, GLaccRecord, GLaccDecl)
