// `PBepm` (prefix EPM): the phone numbers of a names-master record, each with its place in the
// list, kind and area code, number and extension; 48 bytes. Six old sets in "PBEPM.BTV", each the
// next newer set with a shorter extension or kind, without ACTIVE, SEQ or SYSID, set 1 without the
// number group. Keys compare texts without regard to case and leave out records whose components
// are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Describes the phone list in its current shape and six older ones, built from a shared number
// fragment whose extension has 7, 6 or 4 characters. Each field list becomes a record type with
// its layout, and each declaration pairs that layout with the keys whose fields the set has. When
// a set lacks SYSID, SEQ or the ACPH group, the key built on it must go from its key list as well.
#define EPM_NUMBER(F, G, X) \
  F(PH_A, rt::String<3>)    \
  F(PH_N, rt::String<10>)
#define EPM_ACPH(F, G, X) \
  EPM_NUMBER(F, G, X)     \
  F(PH_X, rt::String<7>)
#define EPM_ACPH_5(F, G, X) \
  EPM_NUMBER(F, G, X)       \
  F(PH_X, rt::String<6>)
#define EPM_ACPH_4(F, G, X) \
  EPM_NUMBER(F, G, X)       \
  F(PH_X, rt::String<4>)
// DEFAULT carries the external name DefaultFlag, yet EPM_K_EEM refers to it as DEFAULT, the name
// in this list.
#define PBEPM_FIELDS(F, G, X)         \
  F(SYSID, rt::Long)                  \
  F(ACTIVE, rt::Byte)                 \
  X(DEFAULT, "DefaultFlag", rt::Byte) \
  F(ECM_SYSID, rt::Long)              \
  F(SEQ, rt::Long)                    \
  F(PH_C, rt::String<3>)              \
  F(PH_T, rt::String<10>)             \
  G(ACPH, EPM_ACPH)                   \
  F(FLAG_MAIN, rt::Byte)
// Sets 6 and 5: DEFAULT without external name; set 5 with an extension of 6.
#define PBEPM_6_FIELDS_WITH(F, G, X, ACPH_LIST) \
  F(SYSID, rt::Long)                            \
  F(ACTIVE, rt::Byte)                           \
  F(DEFAULT, rt::Byte)                          \
  F(ECM_SYSID, rt::Long)                        \
  F(SEQ, rt::Long)                              \
  F(PH_C, rt::String<3>)                        \
  F(PH_T, rt::String<10>)                       \
  G(ACPH, ACPH_LIST)                            \
  F(FLAG_MAIN, rt::Byte)
// Same fields and 48 bytes as the current set, so the size assert cannot tell the two apart; they
// differ in the external name of DEFAULT and in the ACPH key.
#define PBEPM_6_FIELDS(F, G, X) PBEPM_6_FIELDS_WITH(F, G, X, EPM_ACPH)
#define PBEPM_5_FIELDS(F, G, X) PBEPM_6_FIELDS_WITH(F, G, X, EPM_ACPH_5)
// Sets 4 and 3: no ACTIVE, a kind of 5, an extension of 4; set 3 also no SEQ.
#define PBEPM_4_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(DEFAULT, rt::Byte)          \
  F(ECM_SYSID, rt::Long)        \
  F(SEQ, rt::Long)              \
  F(PH_C, rt::String<3>)        \
  F(PH_T, rt::String<5>)        \
  G(ACPH, EPM_ACPH_4)           \
  F(FLAG_MAIN, rt::Byte)
#define PBEPM_3_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(DEFAULT, rt::Byte)          \
  F(ECM_SYSID, rt::Long)        \
  F(PH_C, rt::String<3>)        \
  F(PH_T, rt::String<5>)        \
  G(ACPH, EPM_ACPH_4)           \
  F(FLAG_MAIN, rt::Byte)
// Sets 2 and 1: no SYSID or main flag, a NULL byte at the end; set 1 without the group.
#define PBEPM_2_FIELDS(F, G, X) \
  F(DEFAULT, rt::Byte)          \
  F(ECM_SYSID, rt::Long)        \
  F(PH_C, rt::String<3>)        \
  F(PH_T, rt::String<5>)        \
  G(ACPH, EPM_ACPH_4)           \
  F(NULL_, rt::Byte)
// EPM_ACPH_4 is expanded in place instead of through G, so the three number fields belong to the
// record itself. They start at offset 13 as in set 2 and the size stays 31, but there is no member
// ACPH for EPM_6_K_ACPH to name.
#define PBEPM_1_FIELDS(F, G, X) \
  F(DEFAULT, rt::Byte)          \
  F(ECM_SYSID, rt::Long)        \
  F(PH_C, rt::String<3>)        \
  F(PH_T, rt::String<5>)        \
  EPM_ACPH_4(F, G, X)           \
  F(NULL_, rt::Byte)
RT_RECORD(PBepmRecord, PBEPM_FIELDS)
RT_RECORD(PBepm_6Record, PBEPM_6_FIELDS)
RT_RECORD(PBepm_5Record, PBEPM_5_FIELDS)
RT_RECORD(PBepm_4Record, PBEPM_4_FIELDS)
RT_RECORD(PBepm_3Record, PBEPM_3_FIELDS)
RT_RECORD(PBepm_2Record, PBEPM_2_FIELDS)
RT_RECORD(PBepm_1Record, PBEPM_1_FIELDS)
static_assert(sizeof(PBepmRecord) == 48 && sizeof(PBepm_6Record) == 48 && sizeof(PBepm_5Record) == 47);
// Set 4 is 4+1+4+4+3+5+17+1 = 39. Set 3 drops SEQ for 35; set 2 drops SYSID and has NULL_ in place
// of FLAG_MAIN for 31.
static_assert(sizeof(PBepm_4Record) == 39 && sizeof(PBepm_3Record) == 35 && sizeof(PBepm_2Record) == 31);
static_assert(sizeof(PBepm_1Record) == 31);

inline constexpr rt::KeyDecl EPM_K__{"EPM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
// Two numbers of one name cannot share a SEQ. Zero counts too: with ECM_SYSID 12, two records of
// SEQ 0 collide, because the filled ECM_SYSID keeps both in the key.
inline constexpr rt::KeyDecl EPM_K_SEQ{"EPM:K_SEQ", "ECM_SYSID SEQ", rt::keyUnique | rt::keyOptional};
// Not unique, so the key does not hold a name to one record with DEFAULT set.
inline constexpr rt::KeyDecl EPM_K_EEM{"EPM:K_EEM", "ECM_SYSID DEFAULT PH_T", rt::keyOptional};
// Leaves out the area code, so a number can be found without knowing it; equal numbers in
// different areas share a key value.
inline constexpr rt::KeyDecl EPM_K_PH{"EPM:K_PH", "PH_N", rt::keyOptional};
inline constexpr rt::KeyDecl EPM_K_ACPH{"EPM:K_ACPH", "PH_A PH_N PH_X", rt::keyOptional};
// Takes the whole group as one component where EPM_K_ACPH names its three fields. Its length
// follows the set's group: 20 bytes in set 6, 19 in set 5, 17 in sets 4 to 2.
inline constexpr rt::KeyDecl EPM_6_K_ACPH{"EPM_6:K_ACPH", "ACPH", rt::keyOptional};

inline constexpr rt::TableDecl PBepmDecl{.label = "PBepm",
                                         .prefix = "EPM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBEPM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBepmRecordLayout,
                                         .keys = {&EPM_K__, &EPM_K_SEQ, &EPM_K_EEM, &EPM_K_PH, &EPM_K_ACPH}};
// Differs from the current keys in the last entry alone. Sets 6, 5 and 4 share it, as each has
// SYSID, SEQ and the group.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBepmSet6Keys{&EPM_K__, &EPM_K_SEQ, &EPM_K_EEM, &EPM_K_PH,
                                                                           &EPM_6_K_ACPH};
inline constexpr rt::TableDecl PBepm_6Decl =
    conv::oldSet(PBepmDecl, "PBepm_6", "EPM_6", PBepm_6RecordLayout, "/PAGESIZE=2048", PBepmSet6Keys);
inline constexpr rt::TableDecl PBepm_5Decl =
    conv::oldSet(PBepmDecl, "PBepm_5", "EPM_5", PBepm_5RecordLayout, "/PAGESIZE=2048", PBepmSet6Keys);
inline constexpr rt::TableDecl PBepm_4Decl =
    conv::oldSet(PBepmDecl, "PBepm_4", "EPM_4", PBepm_4RecordLayout, "/PAGESIZE=2048", PBepmSet6Keys);
inline constexpr rt::TableDecl PBepm_3Decl =
    conv::oldSet(PBepmDecl, "PBepm_3", "EPM_3", PBepm_3RecordLayout, "/PAGESIZE=2048",
                 {&EPM_K__, &EPM_K_EEM, &EPM_K_PH, &EPM_6_K_ACPH});
inline constexpr rt::TableDecl PBepm_2Decl = conv::oldSet(PBepmDecl, "PBepm_2", "EPM_2", PBepm_2RecordLayout,
                                                          "/PAGESIZE=2048", {&EPM_K_EEM, &EPM_K_PH, &EPM_6_K_ACPH});
inline constexpr rt::TableDecl PBepm_1Decl =
    conv::oldSet(PBepmDecl, "PBepm_1", "EPM_1", PBepm_1RecordLayout, "/PAGESIZE=1536", {&EPM_K_EEM, &EPM_K_PH});
// Checked at compile time, so a declaration that rt::valid rejects stops the build.
static_assert(rt::valid(PBepmDecl) && rt::valid(PBepm_6Decl) && rt::valid(PBepm_5Decl) && rt::valid(PBepm_4Decl));
static_assert(rt::valid(PBepm_3Decl) && rt::valid(PBepm_2Decl) && rt::valid(PBepm_1Decl));

// The thread table is made for the current layout alone; the old sets remain plain declarations
// here.
RT_THREAD_TABLE(PBepm, EPM, PBepmRecord, PBepmDecl)
