// The chart of accounts `GLacc` as the converter opens it, and its old set 1 (GLA_1) in
// "GLACC.BTV": the current record without ACTIVE, its SYSID key not primary.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "ledger/tables/glacc_table.h"

#define GLACC_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  GLA_ACCOUNT(F, G, X)
RT_RECORD(GLacc_1Record, GLACC_1_FIELDS)
static_assert(sizeof(GLacc_1Record) == 118);

inline constexpr rt::KeyDecl GLA_1_K__{"GLA_1:K__", "SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl GLaccTarget = conv::asTarget(GLaccDecl, "GLACC.BTV");
inline constexpr rt::TableDecl GLacc_1Decl = conv::oldSet(GLaccTarget, "GLacc_1", "GLA_1", GLacc_1RecordLayout,
                                                          "/PAGESIZE=512", {&GLA_1_K__, &GLA_K_CODE, &GLA_K_CODE2});
static_assert(rt::valid(GLaccTarget) && rt::valid(GLacc_1Decl));
