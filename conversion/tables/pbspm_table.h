// `PBspm` (prefix SPM): the payment plans of account transactions: for each name and transaction
// the next date, the interval in days or months and the count of payments; 35 bytes. Old sets in
// "PBSPM.BTV": set 2 (SPM_2) has no ACTIVE and a SYSID key that is not primary, set 1 (SPM_1) no
// SYSID, the code named EEM_CODE and a NULL byte at the end. Keys compare texts without regard to
// case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define SPM_PLAN(F, G, X, CODE_NAME) \
  F(ECM_SYSID, rt::Long)             \
  F(CODE_NAME, rt::String<10>)       \
  F(NEXT, rt::Long)                  \
  F(ATM_SYSID, rt::Long)             \
  F(P_DAY, rt::Short)                \
  F(P_MTH, rt::Short)                \
  F(MAX, rt::Short)                  \
  F(NUM, rt::Short)
#define PBSPM_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  SPM_PLAN(F, G, X, ECM_CODE)
#define PBSPM_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  SPM_PLAN(F, G, X, ECM_CODE)
#define PBSPM_1_FIELDS(F, G, X) \
  SPM_PLAN(F, G, X, EEM_CODE)   \
  F(NULL_, rt::Byte)
RT_RECORD(PBspmRecord, PBSPM_FIELDS)
RT_RECORD(PBspm_2Record, PBSPM_2_FIELDS)
RT_RECORD(PBspm_1Record, PBSPM_1_FIELDS)
static_assert(sizeof(PBspmRecord) == 35 && sizeof(PBspm_2Record) == 34 && sizeof(PBspm_1Record) == 31);

inline constexpr rt::KeyDecl SPM_K__{"SPM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl SPM_K__EEM{"SPM:K__EEM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl SPM_K_EEM{"SPM:K_EEM", "ECM_CODE NEXT", rt::keyOptional};
inline constexpr rt::KeyDecl SPM_K_NEXT{"SPM:K_NEXT", "NEXT", rt::keyOptional};
inline constexpr rt::KeyDecl SPM_2_K__{"SPM_2:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl SPM_1_K_EEM{"SPM_1:K_EEM", "EEM_CODE NEXT", rt::keyOptional};

inline constexpr rt::TableDecl PBspmDecl{.label = "PBspm",
                                         .prefix = "SPM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBSPM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBspmRecordLayout,
                                         .keys = {&SPM_K__, &SPM_K__EEM, &SPM_K_EEM, &SPM_K_NEXT}};
inline constexpr rt::TableDecl PBspm_2Decl =
    conv::oldSet(PBspmDecl, "PBspm_2", "SPM_2", PBspm_2RecordLayout, "/PAGESIZE=4096",
                 {&SPM_2_K__, &SPM_K__EEM, &SPM_K_EEM, &SPM_K_NEXT});
inline constexpr rt::TableDecl PBspm_1Decl = conv::oldSet(PBspmDecl, "PBspm_1", "SPM_1", PBspm_1RecordLayout,
                                                          "/PAGESIZE=1536", {&SPM_K__EEM, &SPM_1_K_EEM, &SPM_K_NEXT});
static_assert(rt::valid(PBspmDecl) && rt::valid(PBspm_2Decl) && rt::valid(PBspm_1Decl));

RT_THREAD_TABLE(PBspm, SPM, PBspmRecord, PBspmDecl)
