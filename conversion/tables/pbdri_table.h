// `PBdri` (prefix DRI): the recurring deliveries of an item to a name: quantity and unit, the
// period, reference, origin, links to the order line, supplier and the previous and next delivery,
// price and hold days; 134 bytes. Old set 1 (DRI_1, "PBDRI.BTV") has a REF of 15. Keys compare
// texts without regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Describes the recurring deliveries in two record layouts made from one field list, in which only
// the type of REF varies. Each layout goes into a table declaration, the old one derived from the
// current one by conv::oldSet. Both use the same ten keys, so a key added to PBdriDecl applies to
// set 1 as well and may name only fields that both records have.
#define DRI_DELIVERY(F, G, X, REF_TYPE) \
  F(SYSID, rt::Long)                    \
  F(RENEWED, rt::Byte)                  \
  F(STATUS, rt::Byte)                   \
  F(ACTION, rt::String<1>)              \
  F(ECM_SYSID, rt::Long)                \
  F(ECM_CODE, rt::String<10>)           \
  F(OOI_SYSID, rt::Long)                \
  F(IIM_SYSID, rt::Long)                \
  F(IIM_CODE, rt::String<16>)           \
  F(IIM_QTY, rt::DecimalField<3, 0>)    \
  F(UNIT, rt::String<1>)                \
  F(START_DATE, rt::Long)               \
  F(END_DATE, rt::Long)                 \
  F(REF, REF_TYPE)                      \
  F(ORIGIN, rt::String<1>)              \
  F(FLAG, rt::String<1>)                \
  F(PRINTED, rt::Byte)                  \
  F(CALLED, rt::Byte)                   \
  F(DII_SYSID, rt::Long)                \
  F(ATM_SYSID, rt::Long)                \
  F(PRICE, rt::Real)                    \
  F(TAX, rt::Real)                      \
  F(ACT_DATE, rt::Long)                 \
  F(HOLD_DAYS, rt::Short)               \
  F(HOLD_TOT, rt::Short)                \
  F(SUPP_SYSID, rt::Long)               \
  F(SYSID_PREV, rt::Long)               \
  F(SYSID_NXT, rt::Long)
#define PBDRI_FIELDS(F, G, X) DRI_DELIVERY(F, G, X, rt::String<30>)
// REF starts at byte 56 in both sets, and what follows lies 15 bytes earlier here: ORIGIN is at
// byte 71 instead of 86, and the record has 119 bytes instead of 134.
#define PBDRI_1_FIELDS(F, G, X) DRI_DELIVERY(F, G, X, rt::String<15>)
RT_RECORD(PBdriRecord, PBDRI_FIELDS)
RT_RECORD(PBdri_1Record, PBDRI_1_FIELDS)
static_assert(sizeof(PBdriRecord) == 134 && sizeof(PBdri_1Record) == 119);

inline constexpr rt::KeyDecl DRI_K__ECM{"DRI:K__ECM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K__{"DRI:K__", "SYSID", rt::keyUnique | rt::keyOptional};
// Allows one delivery per OOI_SYSID. Records with 0 there are left out of the key, so there may be
// many of them.
inline constexpr rt::KeyDecl DRI_K__OOI{"DRI:K__OOI", "OOI_SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K__DII{"DRI:K__DII", "DII_SYSID", rt::keyOptional};
// RENEWED leads, so a read for one IIM_CODE has to fix RENEWED first. K__IIM reaches an item's
// deliveries whatever their RENEWED, but by IIM_SYSID and without an order by date.
inline constexpr rt::KeyDecl DRI_K_IIM{"DRI:K_IIM", "RENEWED IIM_CODE STATUS START_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K_ECM{"DRI:K_ECM", "RENEWED ECM_CODE STATUS IIM_CODE", rt::keyOptional};
// Contains REF, so its components add up to 51 bytes in the current set (4 + 1 + 16 + 30) and to
// 36 in set 1.
inline constexpr rt::KeyDecl DRI_K_SUP_STA{"DRI:K_SUP_STA", "SUPP_SYSID STATUS IIM_CODE REF", rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K_SUP_ACT{"DRI:K_SUP_ACT", "SUPP_SYSID ACT_DATE REF ACTION", rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K_DATE{"DRI:K_DATE", "RENEWED START_DATE ECM_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DRI_K__IIM{"DRI:K__IIM", "IIM_SYSID", rt::keyOptional};

inline constexpr rt::TableDecl PBdriDecl{
    .label = "PBdri",
    .prefix = "DRI",
    .driver = rt::Driver::Btrieve,
    .file = "PBDRI.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=2048",
    .layout = &PBdriRecordLayout,
    .keys = {&DRI_K__ECM, &DRI_K__, &DRI_K__OOI, &DRI_K__DII, &DRI_K_IIM, &DRI_K_ECM, &DRI_K_SUP_STA, &DRI_K_SUP_ACT,
             &DRI_K_DATE, &DRI_K__IIM}};
// Page size and keys equal those of the current set; label, prefix and layout are its own.
inline constexpr rt::TableDecl PBdri_1Decl =
    conv::oldSet(PBdriDecl, "PBdri_1", "DRI_1", PBdri_1RecordLayout, "/PAGESIZE=2048", PBdriDecl.keys);
static_assert(rt::valid(PBdriDecl) && rt::valid(PBdri_1Decl));

RT_THREAD_TABLE(PBdri, DRI, PBdriRecord, PBdriDecl)
