// `PBooi` (prefix OOI): the order lines, one record per line of an order with its item,
// quantities, price, tax and bin; 182 bytes. Old set 1 (OOI_1, "PBOOI.BTV") has no shipped
// quantity and an upper-case alternate collating sequence. Keys compare texts without regard to
// case; every key but OOI:K_BIN leaves out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define OOI_ITEM(F, G, X) \
  F(SYSID, rt::Long)      \
  F(OOM_SYSID, rt::Long)  \
  F(OOM_NUM, rt::Long)    \
  F(TYPE, rt::String<2>)  \
  F(FLAG, rt::String<1>)  \
  F(SEQ, rt::Short)       \
  F(D_DATE, rt::Long)     \
  F(IIM_SYSID, rt::Long)  \
  F(QTY_ORD, rt::Real)    \
  F(QTY_BO, rt::Real)     \
  F(QTY_SO, rt::Real)
#define OOI_PRICE(F, G, X)            \
  F(QTY_MISC, rt::Real)               \
  F(UOM, rt::String<5>)               \
  F(PRICE, rt::Real)                  \
  F(DISC, rt::DecimalField<5, 2>)     \
  F(COST, rt::Real)                   \
  F(TAX_CODE, rt::String<1>)          \
  F(TAX_BASE, rt::Real)               \
  F(TAX, rt::Real)                    \
  F(TAX_INC, rt::String<1>)           \
  F(DESC, rt::String<30>)             \
  F(BIN, rt::String<5>)               \
  F(ECM_SYSID, rt::Long)              \
  F(IIM_CODE, rt::String<16>)         \
  F(LINE_TYPE, rt::String<1>)         \
  F(LOC, rt::String<3>)               \
  F(SDIS, rt::String<1>)              \
  F(USER_REF, rt::String<10>)         \
  F(TAX_RATE, rt::DecimalField<5, 3>) \
  F(AREA_TAX, rt::String<1>)          \
  F(NULL_, rt::Byte)
#define PBOOI_FIELDS(F, G, X) \
  OOI_ITEM(F, G, X)           \
  F(QTY_SHIPPED, rt::Real)    \
  OOI_PRICE(F, G, X)
#define PBOOI_1_FIELDS(F, G, X) \
  OOI_ITEM(F, G, X)             \
  OOI_PRICE(F, G, X)
RT_RECORD(PBooiRecord, PBOOI_FIELDS)
RT_RECORD(PBooi_1Record, PBOOI_1_FIELDS)
static_assert(sizeof(PBooiRecord) == 182 && sizeof(PBooi_1Record) == 174);

inline constexpr rt::KeyDecl OOI_K__{"OOI:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl OOI_K_OOM{"OOI:K_OOM", "OOM_SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl OOI_K_IIM{"OOI:K_IIM", "IIM_SYSID D_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl OOI_K_BIN{"OOI:K_BIN", "OOM_SYSID BIN", rt::keyDuplicates};
inline constexpr rt::KeyDecl OOI_K_ECM{"OOI:K_ECM", "ECM_SYSID IIM_CODE D_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl OOI_K_USER{"OOI:K_USER", "USER_REF D_DATE", rt::keyOptional};

inline constexpr rt::TableDecl PBooiDecl{
    .label = "PBooi",
    .prefix = "OOI",
    .driver = rt::Driver::Btrieve,
    .file = "PBOOI.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=2048",
    .layout = &PBooiRecordLayout,
    .keys = {&OOI_K__, &OOI_K_OOM, &OOI_K_IIM, &OOI_K_BIN, &OOI_K_ECM, &OOI_K_USER}};
inline constexpr rt::TableDecl PBooi_1Decl =
    conv::oldSet(PBooiDecl, "PBooi_1", "OOI_1", PBooi_1RecordLayout, "/PAGESIZE=2048 /ACS=UPPER.ALT", PBooiDecl.keys);
static_assert(rt::valid(PBooiDecl) && rt::valid(PBooi_1Decl));

RT_THREAD_TABLE(PBooi, OOI, PBooiRecord, PBooiDecl)
