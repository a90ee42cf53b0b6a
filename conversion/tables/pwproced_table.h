// `PWProced` (prefix PWP): the procedures of the suite's sign-on, each assigned to a module; 47
// bytes. Old set 1 (PWP_1, 43 bytes) had no SYSID. Both are guarded by the owner password; the
// current file is also encrypted with it. Keys compare texts without regard to case and leave out
// records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PWPROCED_1_FIELDS(F, G, X) \
  F(PROC, rt::String<12>)          \
  F(DESC, rt::String<30>)          \
  F(MODULE, rt::Byte)
#define PWPROCED_FIELDS(F, G, X) \
  F(SYSID, rt::Long)             \
  PWPROCED_1_FIELDS(F, G, X)
RT_RECORD(PWProcedRecord, PWPROCED_FIELDS)
RT_RECORD(PWProced_1Record, PWPROCED_1_FIELDS)
static_assert(sizeof(PWProcedRecord) == 47 && sizeof(PWProced_1Record) == 43);

inline constexpr rt::KeyDecl PWP_K__{"PWP:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PWP_K_P{"PWP:K_P", "PROC", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PWP_K_M{"PWP:K_M", "MODULE PROC", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PWProcedDecl{.label = "PWProced",
                                            .prefix = "PWP",
                                            .driver = rt::Driver::Btrieve,
                                            .file = "PWProced.BTV",
                                            .nameVariable = conv::targetName,
                                            .options = "/PAGESIZE=2048",
                                            .owner = "tolvernia",
                                            .encrypted = true,
                                            .layout = &PWProcedRecordLayout,
                                            .keys = {&PWP_K__, &PWP_K_P, &PWP_K_M}};
inline constexpr rt::TableDecl PWProced_1Decl = conv::withOwner(
    conv::oldSet(PWProcedDecl, "PWProced_1", "PWP_1", PWProced_1RecordLayout, "/PAGESIZE=2048", {&PWP_K_P, &PWP_K_M}),
    "tolvernia", false);
static_assert(rt::valid(PWProcedDecl) && rt::valid(PWProced_1Decl));

RT_THREAD_TABLE(PWProced, PWP, PWProcedRecord, PWProcedDecl)
