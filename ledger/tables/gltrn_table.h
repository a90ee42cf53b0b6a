// `GLtrn` (prefix GLT): the ledger transactions, one record per entry of a batch on an account,
// with amount, sign, codes, reference, description, analysis codes and a comment of up to 300
// characters; 427 bytes. The file "GLtrn.BTV" lies in the company's data folder, the current
// directory. Each thread has its own instance, record buffer and use counter. Keys compare texts
// without regard to case; GLT:K__ and GLT:K_CODE leave out records whose components are all zero
// or blank.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The fields before the texts, and the analysis codes and flags after them (pieces the
// converter's old sets share), then the whole record but the comment.
#define GLT_HEAD(F, G, X)     \
  F(SYSID, rt::Long)          \
  F(TYPE, rt::String<1>)      \
  F(GLA_SYSID, rt::Long)      \
  F(BATCH, rt::Long)          \
  F(POSTED, rt::Byte)         \
  X(DATE, "DateOf", rt::Long) \
  F(AMT, rt::Real)            \
  F(SIGN, rt::String<1>)      \
  F(ENT_TYP, rt::String<1>)
#define GLT_ANALYSIS(F, G, X) \
  F(ANL1, rt::String<3>)      \
  F(ANL2, rt::String<3>)      \
  F(ANL3, rt::String<3>)      \
  F(FLAG1, rt::String<1>)     \
  F(FLAG2, rt::String<1>)
#define GLT_ENTRY(F, G, X)           \
  GLT_HEAD(F, G, X)                  \
  X(CODE, "CodeOf", rt::String<20>)  \
  X(REF, "RefTrans", rt::String<20>) \
  X(DESC, "DescOf", rt::String<40>)  \
  F(ORIGIN, rt::String<3>)           \
  F(BKM_SYSID, rt::Long)             \
  GLT_ANALYSIS(F, G, X)
#define GLTRN_FIELDS(F, G, X) \
  GLT_ENTRY(F, G, X)          \
  F(COMMENT, rt::CString<301>)
RT_RECORD(GLtrnRecord, GLTRN_FIELDS)
static_assert(sizeof(GLtrnRecord) == 427);
static_assert(offsetof(GLtrnRecord, DATE) == 14 && offsetof(GLtrnRecord, ORIGIN) == 108);
static_assert(offsetof(GLtrnRecord, COMMENT) == 126);

inline constexpr rt::KeyDecl GLT_K__{"GLT:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLT_K_GLA{"GLT:K_GLA", "POSTED GLA_SYSID DATE", rt::keyDuplicates};
inline constexpr rt::KeyDecl GLT_K_BATCH{"GLT:K_BATCH", "TYPE BATCH REF", rt::keyDuplicates};
inline constexpr rt::KeyDecl GLT_K_CODE{"GLT:K_CODE", "CODE GLA_SYSID DATE SYSID", rt::keyOptional};
inline constexpr rt::TableDecl GLtrnDecl{.label = "GLtrn",
                                         .prefix = "GLT",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "GLtrn.BTV",
                                         .options = "/PAGESIZE=4096",
                                         .layout = &GLtrnRecordLayout,
                                         .keys = {&GLT_K__, &GLT_K_GLA, &GLT_K_BATCH, &GLT_K_CODE}};
static_assert(rt::valid(GLtrnDecl));

RT_THREAD_TABLE(GLtrn, GLT, GLtrnRecord, GLtrnDecl)
