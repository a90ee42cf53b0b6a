// `PBkcl` (prefix KCL): the parts of an item kit, each with its item, description, quantity, own
// price and place in the kit; 76 bytes. Old set 1 (KCL_1, "PBKCL.BTV") has no price or price flag
// and ends in a NULL byte. There is no primary key; keys compare texts without regard to case and
// leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KCL_PART(F, G, X)     \
  F(KPM_SYSID, rt::Long)      \
  F(IIM_SYSID, rt::Long)      \
  F(IIM_CODE, rt::String<16>) \
  F(DESC, rt::String<30>)     \
  F(QTY, rt::Real)
#define PBKCL_FIELDS(F, G, X)       \
  KCL_PART(F, G, X)                 \
  F(PRICE, rt::DecimalField<15, 2>) \
  F(USEKCLPRICE, rt::Byte)          \
  F(FLAG, rt::Byte)                 \
  F(SEQ, rt::Long)
#define PBKCL_1_FIELDS(F, G, X) \
  KCL_PART(F, G, X)             \
  F(FLAG, rt::Byte)             \
  F(SEQ, rt::Long)              \
  F(NULL_, rt::Byte)
RT_RECORD(PBkclRecord, PBKCL_FIELDS)
RT_RECORD(PBkcl_1Record, PBKCL_1_FIELDS)
static_assert(sizeof(PBkclRecord) == 76 && sizeof(PBkcl_1Record) == 68);

inline constexpr rt::KeyDecl KCL_K_KPM{"KCL:K_KPM", "KPM_SYSID IIM_CODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl KCL_K_IIM{"KCL:K_IIM", "IIM_SYSID KPM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl KCL_K_SEQ{"KCL:K_SEQ", "KPM_SYSID SEQ", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBkclDecl{.label = "PBkcl",
                                         .prefix = "KCL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBKCL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBkclRecordLayout,
                                         .keys = {&KCL_K_KPM, &KCL_K_IIM, &KCL_K_SEQ}};
inline constexpr rt::TableDecl PBkcl_1Decl =
    conv::oldSet(PBkclDecl, "PBkcl_1", "KCL_1", PBkcl_1RecordLayout, "/PAGESIZE=1536", PBkclDecl.keys);
static_assert(rt::valid(PBkclDecl) && rt::valid(PBkcl_1Decl));

RT_THREAD_TABLE(PBkcl, KCL, PBkclRecord, PBkclDecl)
