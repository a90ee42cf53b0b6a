// `PBggl` (prefix GGL): the ledger accounts a code table entry posts to: for each code and
// posting account the counter account with its code and description and a percentage; 63 bytes.
// Old set 1 (GGL_1, "PBGGL.BTV") has the same fields; its unique key takes the counter account's
// code group as one component. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GGL_CODEC(F, G, X)  \
  F(GLA_CC, rt::String<12>) \
  F(GLA_DC, rt::String<3>)
#define PBGGL_FIELDS(F, G, X)      \
  F(PBS_SYSID, rt::Long)           \
  X(CODE, "CodeOf", rt::String<3>) \
  F(GLA_SYSIDP, rt::Long)          \
  F(GLA_SYSIDC, rt::Long)          \
  G(GLA_CODEC, GGL_CODEC)          \
  F(GLA_DESCC, rt::String<30>)     \
  F(PCT, rt::DecimalField<5, 2>)
RT_RECORD(PBgglRecord, PBGGL_FIELDS)
static_assert(sizeof(PBgglRecord) == 63);

inline constexpr rt::KeyDecl GGL_K_GLA_P{"GGL:K_GLA_P", "CODE GLA_SYSIDP GLA_CC GLA_DC",
                                         rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GGL_K__PBS{"GGL:K__PBS", "PBS_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl GGL_1_K_GLA_P{"GGL_1:K_GLA_P", "CODE GLA_SYSIDP GLA_CODEC",
                                           rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBgglDecl{.label = "PBggl",
                                         .prefix = "GGL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBGGL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PBgglRecordLayout,
                                         .keys = {&GGL_K_GLA_P, &GGL_K__PBS}};
inline constexpr rt::TableDecl PBggl_1Decl =
    conv::oldSet(PBgglDecl, "PBggl_1", "GGL_1", PBgglRecordLayout, "/PAGESIZE=512", {&GGL_1_K_GLA_P, &GGL_K__PBS});
static_assert(rt::valid(PBgglDecl) && rt::valid(PBggl_1Decl));

RT_THREAD_TABLE(PBggl, GGL, PBgglRecord, PBgglDecl)
