// `PBgcl` (prefix GCL): for each sales account the purchase and the balance account that go with
// it; 46 bytes. Old set 1 (GCL_1, "PBGCL.BTV") has the same fields; its key takes the sales
// account's code group as one component. The key compares texts without regard to case and
// leaves out records whose components are all blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GCL_CODES(F, G, X)  \
  F(S_ACCT, rt::String<12>) \
  F(S_DEPT, rt::String<3>)
#define GCL_CODEP(F, G, X)  \
  F(P_ACCT, rt::String<12>) \
  F(P_DEPT, rt::String<3>)
#define GCL_CODEB(F, G, X)  \
  F(B_ACCT, rt::String<12>) \
  F(B_DEPT, rt::String<3>)
#define PBGCL_FIELDS(F, G, X) \
  G(GLA_CODES, GCL_CODES)     \
  G(GLA_CODEP, GCL_CODEP)     \
  G(GLA_CODEB, GCL_CODEB)     \
  X(NULL_, "NullFlag", rt::Byte)
RT_RECORD(PBgclRecord, PBGCL_FIELDS)
static_assert(sizeof(PBgclRecord) == 46);

inline constexpr rt::KeyDecl GCL_K_GLA_S{"GCL:K_GLA_S", "S_ACCT S_DEPT", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GCL_1_K_GLA_S{"GCL_1:K_GLA_S", "GLA_CODES", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBgclDecl{.label = "PBgcl",
                                         .prefix = "GCL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBGCL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PBgclRecordLayout,
                                         .keys = {&GCL_K_GLA_S}};
inline constexpr rt::TableDecl PBgcl_1Decl =
    conv::oldSet(PBgclDecl, "PBgcl_1", "GCL_1", PBgclRecordLayout, "/PAGESIZE=512", {&GCL_1_K_GLA_S});
static_assert(rt::valid(PBgclDecl) && rt::valid(PBgcl_1Decl));

RT_THREAD_TABLE(PBgcl, GCL, PBgclRecord, PBgclDecl)
