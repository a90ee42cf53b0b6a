// `PBatm` (prefix ATM): the account transactions, one record per invoice, payment or other entry
// on a name's account, with its number, dates, amounts, balance, sales region and tax; 240 bytes.
// Old sets in "PBATM.BTV": set 4 (ATM_4) has no sales region, source, offer or job type and ends in
// a NULL byte, set 3 a TAX_AREA of 3, set 2 a DESC of 25, set 1 a REF of 10; all have the current
// keys. Keys compare texts without regard to case and leave out records whose components are all
// zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Builds five record layouts of the account transactions from one field list and pairs each with a
// table declaration. The PBATM_*_FIELDS macros fill in the pieces that differ, RT_RECORD turns
// each list into a record type and its layout, and conv::oldSet derives the old declarations from
// the current one. All five declarations take the same key list, so a key component has to exist
// in each set. A field changed in PBATM_LIST or ATM_AMOUNTS changes all five records, which the
// size checks report at compile time.
#define ATM_NUM(F, G, X) \
  F(N_N, rt::Long)       \
  F(N_C, rt::String<4>)
#define ATM_AMOUNTS(F, G, X) \
  F(TYPE, rt::String<1>)     \
  F(CODE2, rt::String<3>)    \
  F(DEPT, rt::String<3>)     \
  F(TERM, rt::String<3>)     \
  F(ORDER, rt::String<10>)   \
  F(TAX_STAT, rt::String<1>) \
  F(AMT, rt::Real)           \
  F(TAX, rt::Real)           \
  F(COST, rt::Real)          \
  F(DISC, rt::Real)          \
  F(ALLOC, rt::Real)         \
  F(PMT_DATE, rt::Long)      \
  F(BAL, rt::Real)           \
  F(FLAG, rt::Byte)          \
  F(STATUS1, rt::String<1>)  \
  F(STATUS2, rt::String<1>)  \
  F(FREIGHT, rt::Real)       \
  F(STL_DISC, rt::Real)      \
  F(SDIS_AMT, rt::Real)
// Current set only: these 30 bytes sit between SDIS_AMT and TAX_AREA, which are neighbours in the
// old sets. No key may use these fields as long as the old sets take over PBatmDecl.keys.
#define ATM_SALES(F, G, X)     \
  F(REGION, rt::String<10>)    \
  F(SOURCE, rt::String<5>)     \
  F(OFFERCODE, rt::String<10>) \
  F(JOBTYPE, rt::String<5>)
// Fills a slot of PBATM_LIST that is to stay empty. Expanding to nothing works because the entries
// follow each other without separators.
#define ATM_NO_FIELDS(F, G, X)
// Last byte of the four old records: set 4 has 240 - 30 + 1 = 211 bytes.
#define ATM_NULL(F, G, X) F(NULL_, rt::Byte)
// The record with the lengths and pieces that tell the sets apart.
#define PBATM_LIST(F, G, X, REF_TYPE, DESC_TYPE, SALES, TAX_AREA_TYPE, LAST) \
  F(SYSID, rt::Long)                                                         \
  F(PBS_C1, rt::String<3>)                                                   \
  F(ECM_SYSID, rt::Long)                                                     \
  F(REF, REF_TYPE)                                                           \
  F(OLD, rt::Byte)                                                           \
  G(NUM, ATM_NUM)                                                            \
  F(DATE, rt::Long)                                                          \
  F(DESC, DESC_TYPE)                                                         \
  ATM_AMOUNTS(F, G, X)                                                       \
  SALES(F, G, X)                                                             \
  F(TAX_AREA, TAX_AREA_TYPE)                                                 \
  F(ECM_CODE, rt::String<10>)                                                \
  F(AREA_RATE, rt::DecimalField<5, 3>)                                       \
  F(TAX_A, rt::Real)                                                         \
  LAST(F, G, X)
#define PBATM_FIELDS(F, G, X) \
  PBATM_LIST(F, G, X, rt::String<20>, rt::String<40>, ATM_SALES, rt::String<5>, ATM_NO_FIELDS)
#define PBATM_4_FIELDS(F, G, X) \
  PBATM_LIST(F, G, X, rt::String<20>, rt::String<40>, ATM_NO_FIELDS, rt::String<5>, ATM_NULL)
#define PBATM_3_FIELDS(F, G, X) \
  PBATM_LIST(F, G, X, rt::String<20>, rt::String<40>, ATM_NO_FIELDS, rt::String<3>, ATM_NULL)
#define PBATM_2_FIELDS(F, G, X) \
  PBATM_LIST(F, G, X, rt::String<20>, rt::String<25>, ATM_NO_FIELDS, rt::String<3>, ATM_NULL)
// REF is 10 shorter than in set 2, so DATE starts at byte 30 instead of 40 and the record falls
// from 194 to 184 bytes.
#define PBATM_1_FIELDS(F, G, X) \
  PBATM_LIST(F, G, X, rt::String<10>, rt::String<25>, ATM_NO_FIELDS, rt::String<3>, ATM_NULL)
RT_RECORD(PBatmRecord, PBATM_FIELDS)
RT_RECORD(PBatm_4Record, PBATM_4_FIELDS)
RT_RECORD(PBatm_3Record, PBATM_3_FIELDS)
RT_RECORD(PBatm_2Record, PBATM_2_FIELDS)
RT_RECORD(PBatm_1Record, PBATM_1_FIELDS)
static_assert(sizeof(PBatmRecord) == 240 && sizeof(PBatm_4Record) == 211 && sizeof(PBatm_3Record) == 209);
// The checks see only the total length: two fields of equal size that swap places would pass, yet
// stored records would then be read into the wrong fields.
static_assert(sizeof(PBatm_2Record) == 194 && sizeof(PBatm_1Record) == 184);

inline constexpr rt::KeyDecl ATM_K__{"ATM:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ATM_K__ECM{"ATM:K__ECM", "ECM_SYSID", rt::keyOptional};
// OLD comes before the name, so a name's entries with the same OLD value lie together in date
// order. K_ALL leaves OLD out and gives all of the name's entries by date.
inline constexpr rt::KeyDecl ATM_K_CUR{"ATM:K_CUR", "PBS_C1 OLD ECM_SYSID DATE", rt::keyOptional};
// N_N and N_C are the parts of the group NUM, named directly. A number can occur once per PBS_C1.
// An entry with PBS_C1 filled but no number is still indexed, since only records with all
// components empty are left out, so a second one like it would be a duplicate.
inline constexpr rt::KeyDecl ATM_K_NUM{"ATM:K_NUM", "PBS_C1 N_N N_C", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ATM_K_ALL{"ATM:K_ALL", "PBS_C1 ECM_SYSID DATE", rt::keyOptional};
inline constexpr rt::KeyDecl ATM_K_CODE2{"ATM:K_CODE2", "PBS_C1 CODE2 DATE", rt::keyOptional};
inline constexpr rt::KeyDecl ATM_K_DATE{"ATM:K_DATE", "PBS_C1 DATE", rt::keyOptional};
// One declaration serves two lengths of REF: the components add up to 27 bytes (3 + 4 + 20) in the
// current set and sets 4 to 2, but to 17 in set 1.
inline constexpr rt::KeyDecl ATM_K_REF{"ATM:K_REF", "PBS_C1 ECM_SYSID REF", rt::keyOptional};
inline constexpr rt::KeyDecl ATM_K_CODE{"ATM:K_CODE", "PBS_C1 OLD ECM_CODE DATE", rt::keyOptional};

inline constexpr rt::TableDecl PBatmDecl{.label = "PBatm",
                                         .prefix = "ATM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBATM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBatmRecordLayout,
                                         .keys = {&ATM_K__, &ATM_K__ECM, &ATM_K_CUR, &ATM_K_NUM, &ATM_K_ALL,
                                                  &ATM_K_CODE2, &ATM_K_DATE, &ATM_K_REF, &ATM_K_CODE}};
inline constexpr rt::TableDecl PBatm_4Decl =
    conv::oldSet(PBatmDecl, "PBatm_4", "ATM_4", PBatm_4RecordLayout, "/PAGESIZE=2048", PBatmDecl.keys);
inline constexpr rt::TableDecl PBatm_3Decl =
    conv::oldSet(PBatmDecl, "PBatm_3", "ATM_3", PBatm_3RecordLayout, "/PAGESIZE=2048", PBatmDecl.keys);
inline constexpr rt::TableDecl PBatm_2Decl =
    conv::oldSet(PBatmDecl, "PBatm_2", "ATM_2", PBatm_2RecordLayout, "/PAGESIZE=2048", PBatmDecl.keys);
inline constexpr rt::TableDecl PBatm_1Decl =
    conv::oldSet(PBatmDecl, "PBatm_1", "ATM_1", PBatm_1RecordLayout, "/PAGESIZE=2048", PBatmDecl.keys);
static_assert(rt::valid(PBatmDecl) && rt::valid(PBatm_4Decl) && rt::valid(PBatm_3Decl));
static_assert(rt::valid(PBatm_2Decl) && rt::valid(PBatm_1Decl));

RT_THREAD_TABLE(PBatm, ATM, PBatmRecord, PBatmDecl)
