// `PBegl` (prefix EGL): the ledger codes of each name of the names master per name type (PBS_C1):
// the name's code, five sort codes and four flags; 49 bytes. Old sets 2 (EGL_2) and 1 (EGL_1) in
// "PBEGL.BTV" have no SYSID or ACTIVE and end in a NULL byte; set 1's S3 has 3 characters. Keys
// compare texts without regard to case and leave out records whose components are all zero or
// blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define EGL_CODES(F, G, X, S3_TYPE) \
  F(ECM_SYSID, rt::Long)            \
  F(PBS_C1, rt::String<3>)          \
  F(CODE, rt::String<10>)           \
  F(S1, rt::String<3>)              \
  F(S2, rt::String<3>)              \
  F(S3, S3_TYPE)                    \
  F(S4, rt::String<5>)              \
  F(S5, rt::String<5>)              \
  F(F1, rt::String<1>)              \
  F(F2, rt::String<1>)              \
  F(F3, rt::String<3>)              \
  F(F4, rt::Byte)
#define PBEGL_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  EGL_CODES(F, G, X, rt::String<5>)
#define PBEGL_2_FIELDS(F, G, X)     \
  EGL_CODES(F, G, X, rt::String<5>) \
  F(NULL_, rt::Byte)
#define PBEGL_1_FIELDS(F, G, X)     \
  EGL_CODES(F, G, X, rt::String<3>) \
  F(NULL_, rt::Byte)
RT_RECORD(PBeglRecord, PBEGL_FIELDS)
RT_RECORD(PBegl_2Record, PBEGL_2_FIELDS)
RT_RECORD(PBegl_1Record, PBEGL_1_FIELDS)
static_assert(sizeof(PBeglRecord) == 49 && sizeof(PBegl_2Record) == 45 && sizeof(PBegl_1Record) == 43);

inline constexpr rt::KeyDecl EGL_K__{"EGL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K__ECM{"EGL:K__ECM", "ECM_SYSID PBS_C1", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_CODE{"EGL:K_CODE", "PBS_C1 CODE", rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_S1{"EGL:K_S1", "PBS_C1 S1 CODE", rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_S2{"EGL:K_S2", "PBS_C1 S2 CODE", rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_S3{"EGL:K_S3", "PBS_C1 S3 CODE", rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_S4{"EGL:K_S4", "PBS_C1 S4 CODE", rt::keyOptional};
inline constexpr rt::KeyDecl EGL_K_S5{"EGL:K_S5", "PBS_C1 S5 CODE", rt::keyOptional};

inline constexpr rt::TableDecl PBeglDecl{
    .label = "PBegl",
    .prefix = "EGL",
    .driver = rt::Driver::Btrieve,
    .file = "PBEGL.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=2048",
    .layout = &PBeglRecordLayout,
    .keys = {&EGL_K__, &EGL_K__ECM, &EGL_K_CODE, &EGL_K_S1, &EGL_K_S2, &EGL_K_S3, &EGL_K_S4, &EGL_K_S5}};
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBeglOldKeys{
    &EGL_K__ECM, &EGL_K_CODE, &EGL_K_S1, &EGL_K_S2, &EGL_K_S3, &EGL_K_S4, &EGL_K_S5};
inline constexpr rt::TableDecl PBegl_2Decl =
    conv::oldSet(PBeglDecl, "PBegl_2", "EGL_2", PBegl_2RecordLayout, "/PAGESIZE=2048", PBeglOldKeys);
inline constexpr rt::TableDecl PBegl_1Decl =
    conv::oldSet(PBeglDecl, "PBegl_1", "EGL_1", PBegl_1RecordLayout, "/PAGESIZE=2048", PBeglOldKeys);
static_assert(rt::valid(PBeglDecl) && rt::valid(PBegl_2Decl) && rt::valid(PBegl_1Decl));

RT_THREAD_TABLE(PBegl, EGL, PBeglRecord, PBeglDecl)
