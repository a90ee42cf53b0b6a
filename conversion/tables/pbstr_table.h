// `PBstr` (prefix PBS): the code table, codes of many kinds told apart by TYPE, each with a
// description, flags, a text, a date, a number and a rate; 76 bytes. Old set 2 (PBS_2) is the same
// record without external names and with a fourth key, old set 1 (PBS_1) has no ACTIVE; both lie in
// "PBSTR.BTV". Keys compare texts without regard to case; PBS:K_DESC keeps records whose
// components are all blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBS_CODE(F, G, X) \
  F(C1, rt::String<3>)    \
  F(C2, rt::String<2>)
#define PBS_DESC(F, G, X) \
  F(D1, rt::String<10>)   \
  F(D2, rt::String<20>)
// The fields after SYSID and ACTIVE, with the external names a layout gives them ("" for none).
#define PBS_CODES(F, G, X, CODE_NAME, DESC_NAME, DATE_NAME) \
  F(TYPE, rt::String<2>)                                    \
  G(CODE, PBS_CODE, CODE_NAME)                              \
  G(DESC, PBS_DESC, DESC_NAME)                              \
  F(FLAG1, rt::String<1>)                                   \
  F(FLAG2, rt::String<1>)                                   \
  F(FLAG3, rt::String<1>)                                   \
  F(TEXT, rt::String<20>)                                   \
  X(DATE, DATE_NAME, rt::Long)                              \
  F(NUM, rt::Long)                                          \
  F(RATE, rt::DecimalField<5, 3>)
#define PBSTR_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  PBS_CODES(F, G, X, "CodeGroup", "DescGroup", "DateOf")
#define PBSTR_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ACTIVE, rt::Byte)           \
  PBS_CODES(F, G, X, "", "", "")
#define PBSTR_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  PBS_CODES(F, G, X, "", "", "")
RT_RECORD(PBstrRecord, PBSTR_FIELDS)
RT_RECORD(PBstr_2Record, PBSTR_2_FIELDS)
RT_RECORD(PBstr_1Record, PBSTR_1_FIELDS)
static_assert(sizeof(PBstrRecord) == 76 && sizeof(PBstr_2Record) == 76 && sizeof(PBstr_1Record) == 75);
static_assert(offsetof(PBstrRecord, C1) == 7 && offsetof(PBstrRecord, TEXT) == 45);

inline constexpr rt::KeyDecl PBS_K__{"PBS:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PBS_K_DESC{"PBS:K_DESC", "TYPE D1", rt::keyDuplicates};
inline constexpr rt::KeyDecl PBS_K_CODE{"PBS:K_CODE", "TYPE C1 C2", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PBS_2_K__{"PBS_2:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PBS_2_K_CODE2{"PBS_2:K_CODE2", "TYPE CODE", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBstrDecl{.label = "PBstr",
                                         .prefix = "PBS",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBSTR.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=512",
                                         .layout = &PBstrRecordLayout,
                                         .keys = {&PBS_K__, &PBS_K_DESC, &PBS_K_CODE}};
inline constexpr rt::TableDecl PBstr_2Decl =
    conv::oldSet(PBstrDecl, "PBstr_2", "PBS_2", PBstr_2RecordLayout, "/PAGESIZE=512",
                 {&PBS_2_K__, &PBS_K_DESC, &PBS_K_CODE, &PBS_2_K_CODE2});
inline constexpr rt::TableDecl PBstr_1Decl = conv::oldSet(PBstrDecl, "PBstr_1", "PBS_1", PBstr_1RecordLayout,
                                                          "/PAGESIZE=512", {&PBS_2_K__, &PBS_K_DESC, &PBS_K_CODE});
static_assert(rt::valid(PBstrDecl) && rt::valid(PBstr_2Decl) && rt::valid(PBstr_1Decl));

RT_THREAD_TABLE(PBstr, PBS, PBstrRecord, PBstrDecl)
