// `PBdpm` (prefix DPM): the payment plans of invoices: for each name and invoice the next date,
// the interval in days or months and the count of payments; 35 bytes. Old sets in "PBDPM.BTV":
// set 2 (DPM_2) has no ACTIVE and ends in a NULL byte, set 1 (DPM_1) also has no SYSID. Keys compare
// texts without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define DPM_PLAN(F, G, X)     \
  F(ECM_SYSID, rt::Long)      \
  F(ECM_CODE, rt::String<10>) \
  F(NEXT, rt::Long)           \
  F(DIM_SYSID, rt::Long)      \
  F(P_DAY, rt::Short)         \
  F(P_MTH, rt::Short)         \
  F(MAX, rt::Short)           \
  F(NUM, rt::Short)
#define PBDPM_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  DPM_PLAN(F, G, X)
#define PBDPM_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  DPM_PLAN(F, G, X)             \
  F(NULL_, rt::Byte)
#define PBDPM_1_FIELDS(F, G, X) \
  DPM_PLAN(F, G, X)             \
  F(NULL_, rt::Byte)
RT_RECORD(PBdpmRecord, PBDPM_FIELDS)
RT_RECORD(PBdpm_2Record, PBDPM_2_FIELDS)
RT_RECORD(PBdpm_1Record, PBDPM_1_FIELDS)
static_assert(sizeof(PBdpmRecord) == 35 && sizeof(PBdpm_2Record) == 35 && sizeof(PBdpm_1Record) == 31);

inline constexpr rt::KeyDecl DPM_K__{"DPM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DPM_K__ECM{"DPM:K__ECM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl DPM_K_ECM{"DPM:K_ECM", "ECM_CODE NEXT", rt::keyOptional};
inline constexpr rt::KeyDecl DPM_K_NEXT{"DPM:K_NEXT", "NEXT", rt::keyOptional};

inline constexpr rt::TableDecl PBdpmDecl{.label = "PBdpm",
                                         .prefix = "DPM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBDPM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBdpmRecordLayout,
                                         .keys = {&DPM_K__, &DPM_K__ECM, &DPM_K_ECM, &DPM_K_NEXT}};
inline constexpr rt::TableDecl PBdpm_2Decl =
    conv::oldSet(PBdpmDecl, "PBdpm_2", "DPM_2", PBdpm_2RecordLayout, "/PAGESIZE=4096", PBdpmDecl.keys);
inline constexpr rt::TableDecl PBdpm_1Decl = conv::oldSet(PBdpmDecl, "PBdpm_1", "DPM_1", PBdpm_1RecordLayout,
                                                          "/PAGESIZE=1536", {&DPM_K__ECM, &DPM_K_ECM, &DPM_K_NEXT});
static_assert(rt::valid(PBdpmDecl) && rt::valid(PBdpm_2Decl) && rt::valid(PBdpm_1Decl));

RT_THREAD_TABLE(PBdpm, DPM, PBdpmRecord, PBdpmDecl)
