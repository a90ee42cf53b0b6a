// `PBoom` (prefix OOM): the order master, one record per order, quote or held order: customer,
// shipping, amounts, tax, schedule and the payer links; 523 bytes. Old sets 1 to 9 (prefixes
// OOM_1 to OOM_9) lie in the same file "PBOOM.BTV"; each is the next newer set with a few fields
// less or shorter. Keys compare texts without regard to case; every key but OOM:K_ORDERNUM leaves
// out records whose components are all zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The pieces the sets share, in record order.
#define OOM_HEAD(F, G, X) \
  F(SYSID, rt::Long)      \
  F(NUM, rt::Long)        \
  F(TYPE, rt::String<1>)  \
  F(ECM_SYSID, rt::Long)  \
  F(FLAG1, rt::Byte)      \
  F(FLAG2, rt::Byte)      \
  F(DATE, rt::Long)       \
  F(SHIP, rt::String<3>)
// These 80 bytes are a piece of their own because sets 2 and 1 go straight from FOB to the account
// fields without them.
#define OOM_SHIPPER(F, G, X) \
  F(SHIPPER, rt::String<30>) \
  F(SHIPNOTES, rt::String<50>)
// Sets 6 and newer have this piece, 38 bytes: 20 for the method, three longs of 4 and 6 for the
// packed decimal of 11 digits.
#define OOM_SHIPPING(F, G, X)        \
  F(SHIP_METHOD, rt::String<20>)     \
  F(SHIP_DATE, rt::Long)             \
  F(SHIP_ESTDAYSINTRANSIT, rt::Long) \
  F(SHIP_ESTDELIVERYDATE, rt::Long)  \
  F(SHIP_COST, rt::DecimalField<11, 2>)
#define OOM_ACCOUNT(F, G, X) \
  F(EAM_SYSID1, rt::Long)    \
  F(EAM_SYSID, rt::Long)     \
  F(LOC, rt::String<3>)      \
  F(DEPT, rt::String<3>)     \
  F(TERM, rt::String<3>)     \
  F(SLSP, rt::String<3>)     \
  F(MESS, rt::Short)         \
  F(TAX_STAT, rt::String<1>) \
  F(TAX_NR, rt::String<10>)
// D_DATE is a component of OOM:K_D_DATE, which every set lists, so this piece has to stay in every
// layout.
#define OOM_AMOUNTS(F, G, X) \
  F(AMT, rt::Real)           \
  F(TAX, rt::Real)           \
  F(FREIGHT, rt::Real)       \
  F(AMT_RDY, rt::Real)       \
  F(COST, rt::Real)          \
  F(D_DATE, rt::Long)        \
  F(D_SCHED, rt::String<1>)
// REGION and STS_SYSID are each the sole component of a key, so a set whose layout drops this
// piece must drop OOM:K_REGION and OOM:K_STS_SYSID too, as set 1 does.
#define OOM_SCHEDULE(F, G, X)      \
  F(INSTALLDATE, rt::Long)         \
  F(STS_SYSID, rt::Long)           \
  F(REGION, rt::String<10>)        \
  F(RESOURCEUNITS, rt::Long)       \
  F(ACTUALRESOURCES, rt::Long)     \
  F(SCHEDULED_AMPM, rt::String<2>) \
  F(SOURCE, rt::String<5>)
#define OOM_ORIGIN(F, G, X) \
  F(USER, rt::String<10>)   \
  F(FRM, rt::String<2>)     \
  F(ORIGIN, rt::Long)
#define OOM_TAX(F, G, X)               \
  F(STATUS, rt::String<3>)             \
  F(PMT, rt::String<3>)                \
  F(USER_REF, rt::String<10>)          \
  F(AREA_RATE, rt::DecimalField<5, 3>) \
  F(TAX_A, rt::Real)
// 44 bytes, six longs and a text of 20. It takes the usual three macro parameters so that it can
// be passed by name as the LAST piece of sets 5 and 4.
#define OOM_PAYER(F, G, X) \
  F(DNR_SYSID, rt::Long)   \
  F(DNG_SYSID, rt::Long)   \
  F(DNA_SYSID, rt::Long)   \
  F(DNQ_SYSID, rt::Long)   \
  F(DNQ_SYSID2, rt::Long)  \
  F(DNQ_SYSID3, rt::Long)  \
  F(CF_REF, rt::String<20>)
#define OOM_QUANTITIES(F, G, X) \
  F(TV_QTY, rt::Byte)           \
  F(RCVR_QTY, rt::Byte)         \
  F(HD_QTY, rt::Byte)           \
  F(DVR_QTY, rt::Byte)
#define OOM_MODELS(F, G, X)    \
  F(RECMODEL1, rt::String<20>) \
  F(RECMODEL2, rt::String<20>) \
  F(RECMODEL3, rt::String<20>) \
  F(RECMODEL4, rt::String<20>)

// Sets 5 to 2 have JOBTYPE directly after the schedule. From set 6 on OFFERCODE lies between the
// two, so those layouts use OOM_SCHEDULE and name JOBTYPE themselves.
#define OOM_SCHEDULE_JOB(F, G, X) \
  OOM_SCHEDULE(F, G, X)           \
  F(JOBTYPE, rt::String<5>)
// Wrapped as a piece with the same parameters as OOM_PAYER, so that set 3 can pass it as LAST in
// its place.
#define OOM_NULL(F, G, X) F(NULL_, rt::Byte)
// Expands to nothing; set 1 passes it as SCHEDULE to leave out the 38 bytes of schedule and
// JOBTYPE.
#define OOM_NO_FIELDS(F, G, X)

// Sets 7 and 6 (ORDER of 20 and of 10 characters); set 8 adds the quantities, set 9 and the
// current layout also the receiver models.
#define PBOOM_7_FIELDS_WITH(F, G, X, ORDER_TYPE) \
  OOM_HEAD(F, G, X)                              \
  F(FOB, rt::String<30>)                         \
  OOM_SHIPPER(F, G, X)                           \
  OOM_SHIPPING(F, G, X)                          \
  F(DESC, rt::String<30>)                        \
  OOM_ACCOUNT(F, G, X)                           \
  F(ORDER, ORDER_TYPE)                           \
  OOM_AMOUNTS(F, G, X)                           \
  OOM_SCHEDULE(F, G, X)                          \
  F(OFFERCODE, rt::String<10>)                   \
  F(JOBTYPE, rt::String<5>)                      \
  OOM_ORIGIN(F, G, X)                            \
  F(TAX_AREA, rt::String<5>)                     \
  OOM_TAX(F, G, X)                               \
  OOM_PAYER(F, G, X)                             \
  F(USEEXISTINGDNA, rt::Byte)
#define PBOOM_7_FIELDS(F, G, X) PBOOM_7_FIELDS_WITH(F, G, X, rt::String<20>)
#define PBOOM_6_FIELDS(F, G, X) PBOOM_7_FIELDS_WITH(F, G, X, rt::String<10>)
// The new fields go at the end, so the first 439 bytes of a set 8 record are laid out as in set 7.
// The layouts are nested: a field added to set 7 would also appear in sets 8 and 9 and in the
// current record.
#define PBOOM_8_FIELDS(F, G, X) PBOOM_7_FIELDS(F, G, X) OOM_QUANTITIES(F, G, X)
#define PBOOM_FIELDS(F, G, X) PBOOM_8_FIELDS(F, G, X) OOM_MODELS(F, G, X)
// Set 9 has exactly the current fields and differs only in its keys. A field added to PBOOM_FIELDS
// would change this old layout as well, so set 9 then needs a list of its own.
#define PBOOM_9_FIELDS(F, G, X) PBOOM_FIELDS(F, G, X)
// Sets 5 to 3: set 6 without the shipping details, OFFERCODE and USEEXISTINGDNA; set 4 with a
// TAX_AREA of 3; set 3 also without the payer links and with a last NULL byte.
#define PBOOM_5_FIELDS_WITH(F, G, X, TAX_AREA_TYPE, LAST) \
  OOM_HEAD(F, G, X)                                       \
  F(FOB, rt::String<30>)                                  \
  OOM_SHIPPER(F, G, X)                                    \
  F(DESC, rt::String<30>)                                 \
  OOM_ACCOUNT(F, G, X)                                    \
  F(ORDER, rt::String<10>)                                \
  OOM_AMOUNTS(F, G, X)                                    \
  OOM_SCHEDULE_JOB(F, G, X)                               \
  OOM_ORIGIN(F, G, X)                                     \
  F(TAX_AREA, TAX_AREA_TYPE)                              \
  OOM_TAX(F, G, X)                                        \
  LAST(F, G, X)
#define PBOOM_5_FIELDS(F, G, X) PBOOM_5_FIELDS_WITH(F, G, X, rt::String<5>, OOM_PAYER)
#define PBOOM_4_FIELDS(F, G, X) PBOOM_5_FIELDS_WITH(F, G, X, rt::String<3>, OOM_PAYER)
#define PBOOM_3_FIELDS(F, G, X) PBOOM_5_FIELDS_WITH(F, G, X, rt::String<3>, OOM_NULL)
// Set 2: set 3 with a FOB of 20 and without SHIPPER, SHIPNOTES and DESC; set 1 also without the
// schedule fields and JOBTYPE.
#define PBOOM_2_FIELDS_WITH(F, G, X, SCHEDULE) \
  OOM_HEAD(F, G, X)                            \
  F(FOB, rt::String<20>)                       \
  OOM_ACCOUNT(F, G, X)                         \
  F(ORDER, rt::String<10>)                     \
  OOM_AMOUNTS(F, G, X)                         \
  SCHEDULE(F, G, X)                            \
  OOM_ORIGIN(F, G, X)                          \
  F(TAX_AREA, rt::String<3>)                   \
  OOM_TAX(F, G, X)                             \
  OOM_NULL(F, G, X)
#define PBOOM_2_FIELDS(F, G, X) PBOOM_2_FIELDS_WITH(F, G, X, OOM_SCHEDULE_JOB)
#define PBOOM_1_FIELDS(F, G, X) PBOOM_2_FIELDS_WITH(F, G, X, OOM_NO_FIELDS)

// Each line also provides the layout constant, such as PBoomRecordLayout, that the table
// declarations below point to.
RT_RECORD(PBoomRecord, PBOOM_FIELDS)
RT_RECORD(PBoom_9Record, PBOOM_9_FIELDS)
RT_RECORD(PBoom_8Record, PBOOM_8_FIELDS)
RT_RECORD(PBoom_7Record, PBOOM_7_FIELDS)
RT_RECORD(PBoom_6Record, PBOOM_6_FIELDS)
RT_RECORD(PBoom_5Record, PBOOM_5_FIELDS)
RT_RECORD(PBoom_4Record, PBOOM_4_FIELDS)
RT_RECORD(PBoom_3Record, PBOOM_3_FIELDS)
RT_RECORD(PBoom_2Record, PBOOM_2_FIELDS)
RT_RECORD(PBoom_1Record, PBOOM_1_FIELDS)
static_assert(sizeof(PBoomRecord) == 523 && sizeof(PBoom_9Record) == 523);
// The steps down from 523: 80 bytes of receiver models give 443, four quantity bytes give 439, and
// ORDER cut from 20 to 10 gives 429. The sums hold only while the records have no padding.
static_assert(sizeof(PBoom_8Record) == 443 && sizeof(PBoom_7Record) == 439 && sizeof(PBoom_6Record) == 429);
// Set 5 is 429 less 38 of shipping details, 10 of OFFERCODE and 1 of USEEXISTINGDNA, so 380.
// TAX_AREA cut from 5 to 3 gives 378; the payer links exchanged for one NULL byte, less 44 and
// plus 1, give 335.
static_assert(sizeof(PBoom_5Record) == 380 && sizeof(PBoom_4Record) == 378 && sizeof(PBoom_3Record) == 335);
// Set 2 is 335 less 10 of FOB, 80 of shipper and notes and 30 of DESC, so 215. Set 1 loses another
// 33 of schedule and 5 of JOBTYPE, so 177.
static_assert(sizeof(PBoom_2Record) == 215 && sizeof(PBoom_1Record) == 177);

// Unique only among records that have a SYSID: those with zero are not in the key and so do not
// collide with each other.
inline constexpr rt::KeyDecl OOM_K__{"OOM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
// A record is left out only if all three components are empty; one with a TYPE but neither
// customer nor number is still in the key.
inline constexpr rt::KeyDecl OOM_K_ECM{"OOM:K_ECM", "TYPE ECM_SYSID NUM", rt::keyOptional};
// There is no unique flag, so the key does not ensure that a number occurs once within a TYPE.
inline constexpr rt::KeyDecl OOM_K_NUM{"OOM:K_NUM", "TYPE NUM", rt::keyOptional};
// Components are given by field name, so one declaration serves layouts with an ORDER of 20 and of
// 10 characters.
inline constexpr rt::KeyDecl OOM_K_ORDER{"OOM:K_ORDER", "TYPE ECM_SYSID ORDER", rt::keyOptional};
inline constexpr rt::KeyDecl OOM_K_D_DATE{"OOM:K_D_DATE", "TYPE D_DATE NUM", rt::keyOptional};
inline constexpr rt::KeyDecl OOM_K_REGION{"OOM:K_REGION", "REGION", rt::keyOptional};
inline constexpr rt::KeyDecl OOM_K_STS_SYSID{"OOM:K_STS_SYSID", "STS_SYSID", rt::keyOptional};
// Used by the current set and set 9 alone.
inline constexpr rt::KeyDecl OOM_K_ORDERNUM{"OOM:K_ORDERNUM", "TYPE ORDER", rt::keyDuplicates};
// The old sets' SYSID key is not primary; from set 8 down K_ORDERNUM is optional.
inline constexpr rt::KeyDecl OOM_9_K__{"OOM_9:K__", "SYSID", rt::keyUnique | rt::keyOptional};
// Has the components of OOM:K_ORDERNUM but leaves out records where both are blank, so it can't be
// exchanged for that key when a set 8 or 7 file is described.
inline constexpr rt::KeyDecl OOM_8_K_ORDERNUM{"OOM_8:K_ORDERNUM", "TYPE ORDER", rt::keyOptional};

// The SYSID key comes first here but second, after OOM:K_ECM, in all old sets, so a key's position
// in the list can't be carried over from one set to another.
inline constexpr rt::TableDecl PBoomDecl{.label = "PBoom",
                                         .prefix = "OOM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBOOM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBoomRecordLayout,
                                         .keys = {&OOM_K__, &OOM_K_ECM, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE,
                                                  &OOM_K_REGION, &OOM_K_STS_SYSID, &OOM_K_ORDERNUM}};

// The record length of 523 and the page size equal those of the current set, so neither tells the
// two apart; the order of the keys and the SYSID key that is not primary do.
inline constexpr rt::TableDecl PBoom_9Decl =
    conv::oldSet(PBoomDecl, "PBoom_9", "OOM_9", PBoom_9RecordLayout, "/PAGESIZE=4096",
                 {&OOM_K_ECM, &OOM_9_K__, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE, &OOM_K_REGION, &OOM_K_STS_SYSID,
                  &OOM_K_ORDERNUM});
inline constexpr rt::TableDecl PBoom_8Decl =
    conv::oldSet(PBoomDecl, "PBoom_8", "OOM_8", PBoom_8RecordLayout, "/PAGESIZE=4096",
                 {&OOM_K_ECM, &OOM_9_K__, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE, &OOM_K_REGION, &OOM_K_STS_SYSID,
                  &OOM_8_K_ORDERNUM});
// Same keys and page size as set 8; only the record is shorter, by the four quantity bytes.
inline constexpr rt::TableDecl PBoom_7Decl =
    conv::oldSet(PBoomDecl, "PBoom_7", "OOM_7", PBoom_7RecordLayout, "/PAGESIZE=4096",
                 {&OOM_K_ECM, &OOM_9_K__, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE, &OOM_K_REGION, &OOM_K_STS_SYSID,
                  &OOM_8_K_ORDERNUM});
// Shared by sets 6 to 2, which have no TYPE ORDER key. The array has room for rt::maxKeys entries,
// and those after the seven listed are null.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBoomSet6Keys{
    &OOM_K_ECM, &OOM_9_K__, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE, &OOM_K_REGION, &OOM_K_STS_SYSID};
inline constexpr rt::TableDecl PBoom_6Decl =
    conv::oldSet(PBoomDecl, "PBoom_6", "OOM_6", PBoom_6RecordLayout, "/PAGESIZE=4096", PBoomSet6Keys);
// From here down the page size is 2048 instead of 4096.
inline constexpr rt::TableDecl PBoom_5Decl =
    conv::oldSet(PBoomDecl, "PBoom_5", "OOM_5", PBoom_5RecordLayout, "/PAGESIZE=2048", PBoomSet6Keys);
inline constexpr rt::TableDecl PBoom_4Decl =
    conv::oldSet(PBoomDecl, "PBoom_4", "OOM_4", PBoom_4RecordLayout, "/PAGESIZE=2048", PBoomSet6Keys);
inline constexpr rt::TableDecl PBoom_3Decl =
    conv::oldSet(PBoomDecl, "PBoom_3", "OOM_3", PBoom_3RecordLayout, "/PAGESIZE=2048", PBoomSet6Keys);
// Can still use the keys of set 6, since its layout keeps REGION and STS_SYSID through
// OOM_SCHEDULE_JOB.
inline constexpr rt::TableDecl PBoom_2Decl =
    conv::oldSet(PBoomDecl, "PBoom_2", "OOM_2", PBoom_2RecordLayout, "/PAGESIZE=2048", PBoomSet6Keys);
// Five keys only, as this layout has neither REGION nor STS_SYSID; it is also the one set here
// with an alternate collating sequence.
inline constexpr rt::TableDecl PBoom_1Decl =
    conv::oldSet(PBoomDecl, "PBoom_1", "OOM_1", PBoom_1RecordLayout, "/PAGESIZE=2048 /ACS=UPPER.ALT",
                 {&OOM_K_ECM, &OOM_9_K__, &OOM_K_NUM, &OOM_K_ORDER, &OOM_K_D_DATE});
// Checked while compiling, so a declaration that rt::valid rejects stops the build. A new set has
// to be added to these lines by hand.
static_assert(rt::valid(PBoomDecl) && rt::valid(PBoom_9Decl) && rt::valid(PBoom_8Decl) && rt::valid(PBoom_7Decl));
static_assert(rt::valid(PBoom_6Decl) && rt::valid(PBoom_5Decl) && rt::valid(PBoom_4Decl) && rt::valid(PBoom_3Decl));
static_assert(rt::valid(PBoom_2Decl) && rt::valid(PBoom_1Decl));

// Only the current set gets a thread table here; the old sets end as declarations.
RT_THREAD_TABLE(PBoom, OOM, PBoomRecord, PBoomDecl)
