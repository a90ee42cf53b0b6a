// `KEdni` (prefix DNI): the activated receivers, one record per receiver and promotion of a payer,
// with serial numbers, customer, amount, dates and the cancelled state; 325 bytes. Four old sets:
// set 4 ("KEdni.BTV") kept the notes in a memo; sets 3 ("KEDNI.BTV") and 2 (TopSpeed "KEDNI.TPS")
// did not name the payer and kept the notes in the record; set 1 (TopSpeed "KEDNI.TPS") is older
// still. Keys compare texts without regard to case and leave out records whose components are all
// zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define DNI_PROMOTION(F, G, X) \
  F(DNP_SYSID, rt::Long)       \
  F(DNP_CODE, rt::String<20>)  \
  F(DNA_SYSID, rt::Long)       \
  F(DNA_CODE, rt::String<20>)
#define DNI_SERIALS(F, G, X)    \
  F(ISL_SYSID, rt::Long)        \
  F(ISM_SERIAL, rt::String<30>) \
  F(SERIAL2, rt::String<30>)    \
  F(SERIAL3, rt::String<30>)
#define DNI_DATES(F, G, X)       \
  F(DIM_DATE, rt::Long)          \
  F(EXPECTED_PMT_DATE, rt::Long) \
  F(PERIODEND_DATE, rt::Long)    \
  F(ACTIVATION_DATE, rt::Long)
#define DNI_RECENT(F, G, X)       \
  F(MOSTRECENT_PMTDATE, rt::Long) \
  F(MOSTRECENT_PERIODEND, rt::Long)
#define DNI_ORIGIN(F, G, X)    \
  F(UNEXPECTED_FLAG, rt::Byte) \
  F(CREATED_FLAG, rt::Byte)    \
  F(ACTIVE, rt::Byte)

#define KEDNI_4_FIELDS(F, G, X)  \
  F(SYSID, rt::Long)             \
  F(DNR_SYSID, rt::Long)         \
  F(DNR_CODE, rt::String<10>)    \
  DNI_PROMOTION(F, G, X)         \
  DNI_SERIALS(F, G, X)           \
  F(CUST_ECM_SYSID, rt::Long)    \
  F(AMOUNT, rt::Real)            \
  DNI_DATES(F, G, X)             \
  DNI_RECENT(F, G, X)            \
  F(CANCEL_FLAG, rt::Byte)       \
  F(CANCEL_DATE, rt::Long)       \
  F(CANCEL_DESC, rt::String<20>) \
  DNI_ORIGIN(F, G, X)
#define KEDNI_FIELDS(F, G, X) \
  KEDNI_4_FIELDS(F, G, X)     \
  F(NOTES, rt::CString<101>)
// Sets 3 and 2: no payer, a longer cancel text, the notes in the record.
#define KEDNI_3_FIELDS(F, G, X)  \
  F(SYSID, rt::Long)             \
  DNI_PROMOTION(F, G, X)         \
  DNI_SERIALS(F, G, X)           \
  F(CUST_ECM_SYSID, rt::Long)    \
  F(AMOUNT, rt::Real)            \
  DNI_DATES(F, G, X)             \
  DNI_RECENT(F, G, X)            \
  F(CANCEL_FLAG, rt::Byte)       \
  F(CANCEL_DATE, rt::Long)       \
  F(CANCEL_DESC, rt::String<50>) \
  DNI_ORIGIN(F, G, X)            \
  F(NOTES, rt::String<100>)
// Set 1: links to the customer's own records, one serial number of 20.
#define KEDNI_1_FIELDS(F, G, X)          \
  F(SYSID, rt::Long)                     \
  F(REMOTE_SYSID, rt::Long)              \
  DNI_PROMOTION(F, G, X)                 \
  F(ISL_SYSID, rt::Long)                 \
  F(ISM_SERIAL, rt::String<20>)          \
  F(CUST_ECM_SYSID, rt::Long)            \
  F(CUST_OOM_SYSID, rt::Long)            \
  F(CUST_DIM_SYSID, rt::Long)            \
  F(CUST_ATM_SYSID, rt::Long)            \
  F(AMOUNT, rt::Real)                    \
  DNI_DATES(F, G, X)                     \
  F(PREDICTED_ACTIVATION_DATE, rt::Long) \
  F(MOSTRECENTDNX_SYSID, rt::Long)       \
  DNI_RECENT(F, G, X)                    \
  F(CANCEL_DATE, rt::Long)               \
  F(CANCEL_DESC, rt::String<50>)         \
  DNI_ORIGIN(F, G, X)                    \
  F(NOTES, rt::String<100>)
RT_RECORD(KEdniRecord, KEDNI_FIELDS)
RT_RECORD(KEdni_4Record, KEDNI_4_FIELDS)
RT_RECORD(KEdni_3Record, KEDNI_3_FIELDS)
RT_RECORD(KEdni_2Record, KEDNI_3_FIELDS)
RT_RECORD(KEdni_1Record, KEDNI_1_FIELDS)
static_assert(sizeof(KEdniRecord) == 325 && sizeof(KEdni_4Record) == 224 && sizeof(KEdni_3Record) == 340);
static_assert(sizeof(KEdni_2Record) == 340 && sizeof(KEdni_1Record) == 293);

inline constexpr rt::KeyDecl DNI_K__{"DNI:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DNI_K_ACCT_PROMO{"DNI:K_ACCT_PROMO", "DNR_SYSID DNA_CODE DNP_CODE MOSTRECENT_PMTDATE",
                                              rt::keyOptional};
inline constexpr rt::KeyDecl DNI_K_RCVR_PROMO{"DNI:K_RCVR_PROMO", "DNR_SYSID ISM_SERIAL DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNI_K_ACTIVE_RCVR{"DNI:K_ACTIVE_RCVR", "ACTIVE ISM_SERIAL", rt::keyOptional};
inline constexpr rt::KeyDecl DNI_K_ACTIVE_DNR_PROMO{"DNI:K_ACTIVE_DNR_PROMO", "ACTIVE DNR_SYSID DNP_CODE ISM_SERIAL",
                                                    rt::keyOptional};
inline constexpr rt::KeyDecl DNI_K_SN2{"DNI:K_SN2", "SERIAL2", rt::keyOptional};
// Sets 3 and 2: the keys without the payer components.
inline constexpr rt::KeyDecl DNI_3_K_ACCT_PROMO{"DNI_3:K_ACCT_PROMO", "DNA_CODE DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNI_3_K_RCVR_PROMO{"DNI_3:K_RCVR_PROMO", "ISM_SERIAL DNP_CODE", rt::keyOptional};

inline constexpr rt::TableDecl KEdniDecl{
    .label = "KEdni",
    .prefix = "DNI",
    .driver = rt::Driver::Btrieve,
    .file = "KEDNI.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &KEdniRecordLayout,
    .keys = {&DNI_K__, &DNI_K_ACCT_PROMO, &DNI_K_RCVR_PROMO, &DNI_K_ACTIVE_RCVR, &DNI_K_ACTIVE_DNR_PROMO, &DNI_K_SN2}};
inline constexpr rt::TableDecl KEdni_4Decl = conv::withMemo(
    conv::inFile(
        conv::oldSet(KEdniDecl, "KEdni_4", "DNI_4", KEdni_4RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEdniDecl.keys),
        "KEdni.BTV"),
    "NOTES", 100);
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> KEdniSet3Keys{&DNI_K__, &DNI_3_K_ACCT_PROMO,
                                                                           &DNI_3_K_RCVR_PROMO, &DNI_K_ACTIVE_RCVR};
inline constexpr rt::TableDecl KEdni_3Decl =
    conv::oldSet(KEdniDecl, "KEdni_3", "DNI_3", KEdni_3RecordLayout, "/PAGESIZE=4096", KEdniSet3Keys);
inline constexpr rt::TableDecl KEdni_2Decl =
    conv::inFile(conv::oldSet(KEdniDecl, "KEdni_2", "DNI_2", KEdni_2RecordLayout, "", KEdniSet3Keys), "KEDNI.TPS",
                 rt::Driver::TopSpeed);
// Set 1's own keys are not known here; the converter reads it in physical order only.
inline constexpr rt::TableDecl KEdni_1Decl = conv::inFile(
    conv::oldSet(KEdniDecl, "KEdni_1", "DNI_1", KEdni_1RecordLayout, "", {}), "KEDNI.TPS", rt::Driver::TopSpeed);
static_assert(rt::valid(KEdniDecl) && rt::valid(KEdni_4Decl) && rt::valid(KEdni_3Decl));
static_assert(rt::valid(KEdni_2Decl) && rt::valid(KEdni_1Decl));

RT_THREAD_TABLE(KEdni, DNI, KEdniRecord, KEdniDecl)
