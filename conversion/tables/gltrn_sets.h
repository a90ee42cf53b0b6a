// The ledger transactions `GLtrn` as the converter opens it, and its old sets 1 to 5 (GLT_1 to
// GLT_5) in "GLTRN.BTV": each kept the comment in a memo of 300 characters beside the record.
// Set 5 is the current record without the comment; set 4 calls ORIGIN `FROM` and its SYSID key is
// neither primary nor optional; set 3 has a CODE of 10 characters, BKM_SYSID a BYTE and no
// K_CODE; set 2 a DESC of 30 characters; set 1 a REF of 10.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "ledger/tables/gltrn_table.h"

#define GLTRN_5_FIELDS(F, G, X) GLT_ENTRY(F, G, X)
#define GLTRN_4_FIELDS(F, G, X)      \
  GLT_HEAD(F, G, X)                  \
  X(CODE, "CodeOf", rt::String<20>)  \
  X(REF, "RefTrans", rt::String<20>) \
  X(DESC, "DescOf", rt::String<40>)  \
  F(FROM, rt::String<3>)             \
  F(BKM_SYSID, rt::Long)             \
  GLT_ANALYSIS(F, G, X)
#define GLTRN_3_FIELDS_WITH(F, G, X, REF_TYPE, DESC_TYPE) \
  GLT_HEAD(F, G, X)                                       \
  X(CODE, "CodeOf", rt::String<10>)                       \
  X(REF, "RefTrans", REF_TYPE)                            \
  X(DESC, "DescOf", DESC_TYPE)                            \
  F(FROM, rt::String<3>)                                  \
  F(BKM_SYSID, rt::Byte)                                  \
  GLT_ANALYSIS(F, G, X)
#define GLTRN_3_FIELDS(F, G, X) GLTRN_3_FIELDS_WITH(F, G, X, rt::String<20>, rt::String<40>)
#define GLTRN_2_FIELDS(F, G, X) GLTRN_3_FIELDS_WITH(F, G, X, rt::String<20>, rt::String<30>)
#define GLTRN_1_FIELDS(F, G, X) GLTRN_3_FIELDS_WITH(F, G, X, rt::String<10>, rt::String<30>)
RT_RECORD(GLtrn_5Record, GLTRN_5_FIELDS)
RT_RECORD(GLtrn_4Record, GLTRN_4_FIELDS)
RT_RECORD(GLtrn_3Record, GLTRN_3_FIELDS)
RT_RECORD(GLtrn_2Record, GLTRN_2_FIELDS)
RT_RECORD(GLtrn_1Record, GLTRN_1_FIELDS)
static_assert(sizeof(GLtrn_5Record) == 126 && sizeof(GLtrn_4Record) == 126 && sizeof(GLtrn_3Record) == 113);
static_assert(sizeof(GLtrn_2Record) == 103 && sizeof(GLtrn_1Record) == 93);

inline constexpr rt::KeyDecl GLT_4_K__{"GLT_4:K__", "SYSID", rt::keyUnique};

inline constexpr rt::TableDecl GLtrnTarget = conv::asTarget(GLtrnDecl, "GLTRN.BTV");
inline constexpr rt::TableDecl GLtrn_5Decl = conv::withMemo(
    conv::oldSet(GLtrnTarget, "GLtrn_5", "GLT_5", GLtrn_5RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", GLtrnDecl.keys),
    "COMMENT", 300);
inline constexpr rt::TableDecl GLtrn_4Decl =
    conv::withMemo(conv::oldSet(GLtrnTarget, "GLtrn_4", "GLT_4", GLtrn_4RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE",
                                {&GLT_4_K__, &GLT_K_GLA, &GLT_K_BATCH, &GLT_K_CODE}),
                   "COMMENT", 300);
inline constexpr rt::TableDecl GLtrn_3Decl =
    conv::withMemo(conv::oldSet(GLtrnTarget, "GLtrn_3", "GLT_3", GLtrn_3RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE",
                                {&GLT_4_K__, &GLT_K_GLA, &GLT_K_BATCH}),
                   "COMMENT", 300);
inline constexpr rt::TableDecl GLtrn_2Decl =
    conv::withMemo(conv::oldSet(GLtrnTarget, "GLtrn_2", "GLT_2", GLtrn_2RecordLayout, "/PAGESIZE=1536 /MEMO=SINGLE",
                                {&GLT_4_K__, &GLT_K_GLA, &GLT_K_BATCH}),
                   "COMMENT", 300);
inline constexpr rt::TableDecl GLtrn_1Decl =
    conv::withMemo(conv::oldSet(GLtrnTarget, "GLtrn_1", "GLT_1", GLtrn_1RecordLayout, "/PAGESIZE=1536 /MEMO=SINGLE",
                                {&GLT_4_K__, &GLT_K_GLA, &GLT_K_BATCH}),
                   "COMMENT", 300);
static_assert(rt::valid(GLtrnTarget) && rt::valid(GLtrn_5Decl) && rt::valid(GLtrn_4Decl));
static_assert(rt::valid(GLtrn_3Decl) && rt::valid(GLtrn_2Decl) && rt::valid(GLtrn_1Decl));
