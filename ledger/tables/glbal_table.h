// `GLbal` (prefix GLB): the balances of each account and year code: the opening balance and the
// debits and credits of periods 1 to 13, twice; 435 bytes. The file "GLbal.BTV" lies in the
// company's data folder, the current directory. Each thread has its own instance, record buffer
// and use counter. Keys compare texts without regard to case; GLB:K_GLA keeps records whose
// components are all zero or blank, the others leave them out.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define GLBAL_FIELDS(F, G, X)           \
  F(GLA_SYSID, rt::Long)                \
  X(YEAR, "YearBalCode", rt::String<3>) \
  F(PBN_NUM, rt::Long)                  \
  X(OPEN, "OpenBal", rt::Real)          \
  F(DEB, rt::Array<rt::Real, 13>)       \
  F(CRD, rt::Array<rt::Real, 13>)       \
  F(C_DEB, rt::Array<rt::Real, 13>)     \
  F(C_CRD, rt::Array<rt::Real, 13>)
RT_RECORD(GLbalRecord, GLBAL_FIELDS)
static_assert(sizeof(GLbalRecord) == 435);
static_assert(offsetof(GLbalRecord, OPEN) == 11 && offsetof(GLbalRecord, DEB) == 19);

inline constexpr rt::KeyDecl GLB_K_GLA{"GLB:K_GLA", "GLA_SYSID YEAR", rt::keyUnique};
inline constexpr rt::KeyDecl GLB_K_YEAR{"GLB:K_YEAR", "YEAR GLA_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl GLB_K__PBN{"GLB:K__PBN", "PBN_NUM", rt::keyOptional};
inline constexpr rt::TableDecl GLbalDecl{.label = "GLbal",
                                         .prefix = "GLB",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "GLbal.BTV",
                                         .options = "/PAGESIZE=1024",
                                         .layout = &GLbalRecordLayout,
                                         .keys = {&GLB_K_GLA, &GLB_K_YEAR, &GLB_K__PBN}};
static_assert(rt::valid(GLbalDecl));

RT_THREAD_TABLE(GLbal, GLB, GLbalRecord, GLbalDecl)
