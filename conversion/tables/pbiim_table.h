// `PBiim` (prefix IIM): the item master, checked by the conversion and never converted: its layout
// tells only whether the file is new or in one of five old sets. Declared with the fields the item
// look-ups name: SYSID, the item code (16 characters) and its category (3); 23 bytes. Old sets 5
// to 1 (IIM_5 to IIM_1, same file) held shorter codes: 15, 14, 12, 10 and 8 characters. IIM:K__
// (primary, unique) leaves out a zero SYSID; IIM:K_CODE (code and category, unique) compares
// without regard to case and leaves out blank ones.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PBIIM_LIST(F, G, X, CODE_SIZE) \
  F(SYSID, rt::Long)                   \
  F(CODE, rt::String<CODE_SIZE>)       \
  F(CAT, rt::String<3>)
#define PBIIM_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 16)
#define PBIIM_5_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 15)
#define PBIIM_4_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 14)
#define PBIIM_3_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 12)
#define PBIIM_2_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 10)
#define PBIIM_1_FIELDS(F, G, X) PBIIM_LIST(F, G, X, 8)
RT_RECORD(PBiimRecord, PBIIM_FIELDS)
RT_RECORD(PBiim_5Record, PBIIM_5_FIELDS)
RT_RECORD(PBiim_4Record, PBIIM_4_FIELDS)
RT_RECORD(PBiim_3Record, PBIIM_3_FIELDS)
RT_RECORD(PBiim_2Record, PBIIM_2_FIELDS)
RT_RECORD(PBiim_1Record, PBIIM_1_FIELDS)
static_assert(sizeof(PBiimRecord) == 23);
static_assert(sizeof(PBiim_5Record) == 22 && sizeof(PBiim_4Record) == 21 && sizeof(PBiim_3Record) == 19 &&
              sizeof(PBiim_2Record) == 17 && sizeof(PBiim_1Record) == 15);

inline constexpr rt::KeyDecl IIM_K__{"IIM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl IIM_K_CODE{"IIM:K_CODE", "CODE CAT", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PBiimDecl{.label = "PBiim",
                                         .prefix = "IIM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBIIM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBiimRecordLayout,
                                         .keys = {&IIM_K__, &IIM_K_CODE}};
inline constexpr rt::TableDecl PBiim_5Decl =
    conv::oldSet(PBiimDecl, "PBiim_5", "IIM_5", PBiim_5RecordLayout, "/PAGESIZE=4096", PBiimDecl.keys);
inline constexpr rt::TableDecl PBiim_4Decl =
    conv::oldSet(PBiimDecl, "PBiim_4", "IIM_4", PBiim_4RecordLayout, "/PAGESIZE=4096", PBiimDecl.keys);
inline constexpr rt::TableDecl PBiim_3Decl =
    conv::oldSet(PBiimDecl, "PBiim_3", "IIM_3", PBiim_3RecordLayout, "/PAGESIZE=4096", PBiimDecl.keys);
inline constexpr rt::TableDecl PBiim_2Decl =
    conv::oldSet(PBiimDecl, "PBiim_2", "IIM_2", PBiim_2RecordLayout, "/PAGESIZE=4096", PBiimDecl.keys);
inline constexpr rt::TableDecl PBiim_1Decl =
    conv::oldSet(PBiimDecl, "PBiim_1", "IIM_1", PBiim_1RecordLayout, "/PAGESIZE=4096", PBiimDecl.keys);
static_assert(rt::valid(PBiimDecl) && rt::valid(PBiim_5Decl) && rt::valid(PBiim_4Decl) && rt::valid(PBiim_3Decl) &&
              rt::valid(PBiim_2Decl) && rt::valid(PBiim_1Decl));

RT_THREAD_TABLE(PBiim, IIM, PBiimRecord, PBiimDecl)
