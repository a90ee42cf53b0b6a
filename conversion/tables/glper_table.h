// `GLper` (prefix GLP): the recurring ledger batches, each with its type, code, description,
// interval in days or months, next date and counts; 51 bytes. Old set 1 (GLP_1, "GLPER.BTV") has
// the same fields, another page size and no batch key. Keys compare texts without regard to case
// and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GLPER_FIELDS(F, G, X) \
  F(BATCH, rt::Long)          \
  F(TYPE, rt::String<1>)      \
  F(CODE, rt::String<5>)      \
  F(DESC, rt::String<30>)     \
  F(DAYS, rt::Short)          \
  F(MONTHS, rt::Byte)         \
  F(NEXT, rt::Long)           \
  F(MAX, rt::Short)           \
  F(QTY, rt::Short)
RT_RECORD(GLperRecord, GLPER_FIELDS)
static_assert(sizeof(GLperRecord) == 51);

inline constexpr rt::KeyDecl GLP_K_CODE{"GLP:K_CODE", "TYPE CODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLP_K_NEXT{"GLP:K_NEXT", "TYPE NEXT", rt::keyOptional};
inline constexpr rt::KeyDecl GLP_K_BATCH{"GLP:K_BATCH", "TYPE BATCH", rt::keyOptional};

inline constexpr rt::TableDecl GLperDecl{.label = "GLper",
                                         .prefix = "GLP",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "GLPER.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &GLperRecordLayout,
                                         .keys = {&GLP_K_CODE, &GLP_K_NEXT, &GLP_K_BATCH}};
inline constexpr rt::TableDecl GLper_1Decl =
    conv::oldSet(GLperDecl, "GLper_1", "GLP_1", GLperRecordLayout, "/PAGESIZE=1024", {&GLP_K_CODE, &GLP_K_NEXT});
static_assert(rt::valid(GLperDecl) && rt::valid(GLper_1Decl));

RT_THREAD_TABLE(GLper, GLP, GLperRecord, GLperDecl)
