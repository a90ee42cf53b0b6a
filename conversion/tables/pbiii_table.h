// `PBiii` (prefix III): the images of an item, each with a view code, the image file name and its
// place; 79 bytes. Old set 1 (III_1, "PBIII.BTV") held the item's SYSID as a packed decimal of 11
// digits (81 bytes). Keys compare texts without regard to case; III:K__ leaves out records whose
// SYSID is zero, the other keys keep every record.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The items SYSID type comes last, as a template with a comma may stand there.
#define PBIII_LIST(F, G, X, ...)   \
  F(SYSID, rt::Long)               \
  F(IIM_SYSID, __VA_ARGS__)        \
  F(VIEWCODE, rt::String<5>)       \
  F(IMAGEFILENAME, rt::String<64>) \
  F(SEQ, rt::Short)
#define PBIII_FIELDS(F, G, X) PBIII_LIST(F, G, X, rt::Long)
#define PBIII_1_FIELDS(F, G, X) PBIII_LIST(F, G, X, rt::PDecimalField<11, 0>)
RT_RECORD(PBiiiRecord, PBIII_FIELDS)
RT_RECORD(PBiii_1Record, PBIII_1_FIELDS)
static_assert(sizeof(PBiiiRecord) == 79 && sizeof(PBiii_1Record) == 81);

inline constexpr rt::KeyDecl III_K__{"III:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl III_K_IIM{"III:K_IIM", "IIM_SYSID", rt::keyDuplicates};
inline constexpr rt::KeyDecl III_K_VIEWCODE{"III:K_VIEWCODE", "VIEWCODE", rt::keyDuplicates};

inline constexpr rt::TableDecl PBiiiDecl{.label = "PBiii",
                                         .prefix = "III",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBIII.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBiiiRecordLayout,
                                         .keys = {&III_K__, &III_K_IIM, &III_K_VIEWCODE}};
inline constexpr rt::TableDecl PBiii_1Decl =
    conv::oldSet(PBiiiDecl, "PBiii_1", "III_1", PBiii_1RecordLayout, "/PAGESIZE=2048", PBiiiDecl.keys);
static_assert(rt::valid(PBiiiDecl) && rt::valid(PBiii_1Decl));

RT_THREAD_TABLE(PBiii, III, PBiiiRecord, PBiiiDecl)
