// `PBdim` (prefix DIM): the invoice headers: customer, number, dates, amounts, shipping, sales
// region, the order an invoice came from, tax and payer links; 398 bytes. Old sets in "PBDIM.BTV":
// set 4 (DIM_4) is the current record without K_ECM_NUM, set 3 has an ORDER of 10 and no
// K_ORDERNUM, sets 2 and 1 have no shipping, sales or payer fields and end in a NULL byte (set 1
// with a TAX_AREA of 3). Keys compare texts without regard to case and leave out records whose
// components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Describes the invoice headers as five record layouts put together from shared field groups, each
// with its own table declaration. Two list templates carry the variants: one gives the current set
// and sets 4 and 3, the other sets 2 and 1. RT_RECORD makes the record types and the layouts the
// declarations point to, and conv::oldSet derives the old sets from PBdimDecl. The key lists
// differ as well: eight keys in the current set, seven in set 4 and six in the others.
#define DIM_HEAD(F, G, X) \
  F(SYSID, rt::Long)      \
  F(TYPE, rt::String<1>)  \
  F(ECM_SYSID, rt::Long)  \
  F(PRINTED, rt::Byte)    \
  F(POSTED, rt::Byte)     \
  F(NUM, rt::Long)        \
  F(DATE, rt::Long)       \
  F(DESC, rt::String<25>) \
  F(EAM_SYSID1, rt::Long) \
  F(EAM_SYSID, rt::Long)  \
  F(DEPT, rt::String<3>)  \
  F(TERM, rt::String<3>)  \
  F(SLSP, rt::String<3>)  \
  F(MESS, rt::Short)      \
  F(TAX_STAT, rt::String<1>)
#define DIM_AMOUNTS(F, G, X) \
  F(AMT, rt::Real)           \
  F(TAX, rt::Real)           \
  F(COST, rt::Real)          \
  F(SHIP, rt::String<3>)     \
  F(FREIGHT, rt::Real)
// These 148 bytes are absent from sets 2 and 1. The decimal of 11 digits takes 6 of them, two
// digits to a byte with half a byte for the sign.
#define DIM_SHIPPING(F, G, X)        \
  F(FOB, rt::String<30>)             \
  F(SHIPPER, rt::String<30>)         \
  F(SHIPNOTES, rt::String<50>)       \
  F(SHIP_METHOD, rt::String<20>)     \
  F(SHIP_DATE, rt::Long)             \
  F(SHIP_ESTDAYSINTRANSIT, rt::Long) \
  F(SHIP_ESTDELIVERYDATE, rt::Long)  \
  F(SHIP_COST, rt::DecimalField<11, 2>)
#define DIM_PLACE(F, G, X) \
  F(LOC, rt::String<3>)    \
  F(TAX_NR, rt::String<10>)
#define DIM_SALES(F, G, X)     \
  F(REGION, rt::String<10>)    \
  F(SOURCE, rt::String<5>)     \
  F(OFFERCODE, rt::String<10>) \
  F(JOBTYPE, rt::String<5>)
#define DIM_ORIGIN(F, G, X) \
  F(USER, rt::String<10>)   \
  F(ORIGIN, rt::String<1>)  \
  F(ORIG_NUM, rt::Long)     \
  F(FRM, rt::String<2>)
#define DIM_TAX(F, G, X)               \
  F(USER_REF, rt::String<10>)          \
  F(AREA_RATE, rt::DecimalField<5, 3>) \
  F(TAX_A, rt::Real)
#define DIM_PAYER(F, G, X)  \
  F(DNR_SYSID, rt::Long)    \
  F(DNG_SYSID, rt::Long)    \
  F(DNA_SYSID, rt::Long)    \
  F(DNQ_SYSID, rt::Long)    \
  F(DNQ_SYSID2, rt::Long)   \
  F(DNQ_SYSID3, rt::Long)   \
  F(CF_REF, rt::String<20>) \
  F(USEEXISTINGDNA, rt::Byte)
// Despite the 3 in its name, this list also gives the current record and set 4. ORDER starts at
// byte 64 and its length moves everything behind it: AMT is at byte 84 after an ORDER of 20, at
// byte 74 after one of 10.
#define PBDIM_3_FIELDS_WITH(F, G, X, ORDER_TYPE) \
  DIM_HEAD(F, G, X)                              \
  F(ORDER, ORDER_TYPE)                           \
  DIM_AMOUNTS(F, G, X)                           \
  DIM_SHIPPING(F, G, X)                          \
  DIM_PLACE(F, G, X)                             \
  DIM_SALES(F, G, X)                             \
  DIM_ORIGIN(F, G, X)                            \
  F(TAX_AREA, rt::String<5>)                     \
  DIM_TAX(F, G, X)                               \
  DIM_PAYER(F, G, X)
#define PBDIM_FIELDS(F, G, X) PBDIM_3_FIELDS_WITH(F, G, X, rt::String<20>)
// Set 4 follows the current layout, so a field added to the current record would change this old
// one too; the check for 398 bytes then stops the build. To extend the current record, first give
// set 4 a list of its own.
#define PBDIM_4_FIELDS(F, G, X) PBDIM_FIELDS(F, G, X)
#define PBDIM_3_FIELDS(F, G, X) PBDIM_3_FIELDS_WITH(F, G, X, rt::String<10>)
// Against the 388 bytes of set 3 this drops shipping (148), sales (30) and payer (45) and adds the
// NULL byte: 388 - 223 + 1 = 166 with a TAX_AREA of 5.
#define PBDIM_2_FIELDS_WITH(F, G, X, TAX_AREA_TYPE) \
  DIM_HEAD(F, G, X)                                 \
  F(ORDER, rt::String<10>)                          \
  DIM_AMOUNTS(F, G, X)                              \
  DIM_PLACE(F, G, X)                                \
  DIM_ORIGIN(F, G, X)                               \
  F(TAX_AREA, TAX_AREA_TYPE)                        \
  DIM_TAX(F, G, X)                                  \
  F(NULL_, rt::Byte)
#define PBDIM_2_FIELDS(F, G, X) PBDIM_2_FIELDS_WITH(F, G, X, rt::String<5>)
#define PBDIM_1_FIELDS(F, G, X) PBDIM_2_FIELDS_WITH(F, G, X, rt::String<3>)
RT_RECORD(PBdimRecord, PBDIM_FIELDS)
RT_RECORD(PBdim_4Record, PBDIM_4_FIELDS)
RT_RECORD(PBdim_3Record, PBDIM_3_FIELDS)
RT_RECORD(PBdim_2Record, PBDIM_2_FIELDS)
RT_RECORD(PBdim_1Record, PBDIM_1_FIELDS)
static_assert(sizeof(PBdimRecord) == 398 && sizeof(PBdim_4Record) == 398 && sizeof(PBdim_3Record) == 388);
static_assert(sizeof(PBdim_2Record) == 166 && sizeof(PBdim_1Record) == 164);

inline constexpr rt::KeyDecl DIM_K__{"DIM:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DIM_K_ECM{"DIM:K_ECM", "TYPE ECM_SYSID DATE", rt::keyOptional};
// Not unique, so this key does not stop two invoices from having the same TYPE and NUM.
inline constexpr rt::KeyDecl DIM_K_NUM{"DIM:K_NUM", "TYPE NUM", rt::keyOptional};
// POSTED leads, so invoices with the same posting state lie together, ordered by TYPE and NUM.
// Changing POSTED moves a record within this key, which matters to a loop that reads along it
// while updating.
inline constexpr rt::KeyDecl DIM_K_POST{"DIM:K_POST", "POSTED TYPE NUM", rt::keyOptional};
inline constexpr rt::KeyDecl DIM_K_ORDER{"DIM:K_ORDER", "TYPE ECM_SYSID ORDER", rt::keyOptional};
inline constexpr rt::KeyDecl DIM_K_ORIGIN{"DIM:K_ORIGIN", "ORIGIN ORIG_NUM DATE", rt::keyOptional};
// Finds an ORDER without the customer, which K_ORDER needs between TYPE and ORDER.
inline constexpr rt::KeyDecl DIM_K_ORDERNUM{"DIM:K_ORDERNUM", "TYPE ORDER", rt::keyOptional};
inline constexpr rt::KeyDecl DIM_K_ECM_NUM{"DIM:K_ECM_NUM", "TYPE ECM_SYSID NUM", rt::keyOptional};

inline constexpr rt::TableDecl PBdimDecl{.label = "PBdim",
                                         .prefix = "DIM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBDIM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBdimRecordLayout,
                                         .keys = {&DIM_K__, &DIM_K_ECM, &DIM_K_NUM, &DIM_K_POST, &DIM_K_ORDER,
                                                  &DIM_K_ORIGIN, &DIM_K_ORDERNUM, &DIM_K_ECM_NUM}};
inline constexpr rt::TableDecl PBdim_4Decl =
    conv::oldSet(PBdimDecl, "PBdim_4", "DIM_4", PBdim_4RecordLayout, "/PAGESIZE=4096",
                 {&DIM_K__, &DIM_K_ECM, &DIM_K_NUM, &DIM_K_POST, &DIM_K_ORDER, &DIM_K_ORIGIN, &DIM_K_ORDERNUM});
// Shared by sets 3, 2 and 1: the six keys use only ORDER and fields of DIM_HEAD and DIM_ORIGIN,
// which all three records have. Array places after the sixth, up to rt::maxKeys, are null
// pointers.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBdimSet3Keys{&DIM_K__,    &DIM_K_ECM,   &DIM_K_NUM,
                                                                           &DIM_K_POST, &DIM_K_ORDER, &DIM_K_ORIGIN};
inline constexpr rt::TableDecl PBdim_3Decl =
    conv::oldSet(PBdimDecl, "PBdim_3", "DIM_3", PBdim_3RecordLayout, "/PAGESIZE=4096", PBdimSet3Keys);
inline constexpr rt::TableDecl PBdim_2Decl =
    conv::oldSet(PBdimDecl, "PBdim_2", "DIM_2", PBdim_2RecordLayout, "/PAGESIZE=2048", PBdimSet3Keys);
inline constexpr rt::TableDecl PBdim_1Decl =
    conv::oldSet(PBdimDecl, "PBdim_1", "DIM_1", PBdim_1RecordLayout, "/PAGESIZE=2048", PBdimSet3Keys);
static_assert(rt::valid(PBdimDecl) && rt::valid(PBdim_4Decl) && rt::valid(PBdim_3Decl));
static_assert(rt::valid(PBdim_2Decl) && rt::valid(PBdim_1Decl));

// Names the current record and declaration only; the old sets remain plain declarations in this
// header.
RT_THREAD_TABLE(PBdim, DIM, PBdimRecord, PBdimDecl)
