// `KEdnx` (prefix DNX): the expected payments for activated receivers, one record per payment
// expected from a payer: receiver serial numbers, promotion, account, customer, amounts and dates,
// and the paid, disputed and cancelled states; 463 bytes. Five old sets: set 5 ("KEdnx.BTV") kept
// the notes in a memo; set 4 ("KEDNX.BTV") had no group, customer code or original values; sets 3
// ("KEDNX.BTV") and 2 (TopSpeed "KEDNX.TPS") did not name the payer and kept the notes in the
// record; set 1 (TopSpeed "KEDNX.TPS") is older still. Keys compare texts without regard to case
// and leave out records whose components are all zero or blank.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The block macros expand only F, but take G and X as well so that the field lists below can hand
// the same three arguments to each block. This 14-byte payer block belongs to the current layout
// and sets 5 and 4; the older sets have no such fields.
#define DNX_PAYER(F, G, X) \
  F(DNR_SYSID, rt::Long)   \
  F(DNR_CODE, rt::String<10>)
// These 48 bytes stand in the current record and in all five old sets, so a change made here for
// the current layout also moves the fields that follow in each old record, which must keep
// matching files already written.
#define DNX_PROMOTION(F, G, X) \
  F(DNP_SYSID, rt::Long)       \
  F(DNP_CODE, rt::String<20>)  \
  F(DNA_SYSID, rt::Long)       \
  F(DNA_CODE, rt::String<20>)
// The block takes 94 bytes. Set 1 does not use it, because its ISM_SERIAL has 20 characters and it
// has no SERIAL2 or SERIAL3.
#define DNX_SERIALS(F, G, X)    \
  F(ISL_SYSID, rt::Long)        \
  F(ISM_SERIAL, rt::String<30>) \
  F(SERIAL2, rt::String<30>)    \
  F(SERIAL3, rt::String<30>)
#define DNX_DATES(F, G, X)       \
  F(EXPECTED_PMT_DATE, rt::Long) \
  F(PERIODEND_DATE, rt::Long)    \
  F(ACTIVATION_DATE, rt::Long)
// A second copy of promotion, amount and dates, with the same types as the live fields. It takes 4
// + 20 + 8 + 3 * 4 = 44 bytes and exists only in set 5 and the current record, so the older sets
// have nothing to fill it from directly.
#define DNX_ORIGINAL(F, G, X)         \
  F(ORIG_DNP_SYSID, rt::Long)         \
  F(ORIG_DNP_CODE, rt::String<20>)    \
  F(ORIG_AMOUNT, rt::Real)            \
  F(ORIG_EXPECTED_PMT_DATE, rt::Long) \
  F(ORIG_PERIODEND_DATE, rt::Long)    \
  F(ORIG_ACTIVATION_DATE, rt::Long)
// Paid, disputed, e-mailed and cancelled, up to the cancel date.
#define DNX_STATES(F, G, X)      \
  F(PAID_FLAG, rt::Byte)         \
  F(PAID_DATE, rt::Long)         \
  F(PAID_CODE, rt::String<20>)   \
  F(PAID_AMOUNT, rt::Real)       \
  F(DNH_SYSID, rt::Long)         \
  F(DISPUTE_FLAG, rt::Byte)      \
  F(DISPUTE_DATE, rt::Long)      \
  F(EMAIL_STATUS, rt::String<1>) \
  F(EMAIL_DATE, rt::Long)        \
  F(CANCEL_FLAG, rt::Byte)       \
  F(CANCEL_DATE, rt::Long)
#define DNX_ORIGIN(F, G, X)    \
  F(UNEXPECTED_FLAG, rt::Byte) \
  F(CREATED_FLAG, rt::Byte)    \
  F(ACTIVE, rt::Byte)
// These two bytes end each old record. In sets 3 and 2 they follow NOTES, at offsets 403 and 404;
// in set 5 and the current record they lie at 360 and 361, so they have to be carried over by name
// and not by position.
#define DNX_FLAGS(F, G, X) \
  F(FLAG1, rt::Byte)       \
  F(FLAG2, rt::Byte)

// The order of the lines is the order of the bytes in the file. Counting along: keys and payer end
// at 22, promotion at 70, group at 84, serials at 178, customer at 192, transaction at 197,
// RECONCILE_DATE at 201, AMOUNT at 209, dates at 221, originals at 265, states at 317, and the
// rest at 362.
#define KEDNX_5_FIELDS(F, G, X)    \
  F(SYSID, rt::Long)               \
  F(DNI_SYSID, rt::Long)           \
  DNX_PAYER(F, G, X)               \
  DNX_PROMOTION(F, G, X)           \
  F(DNG_SYSID, rt::Long)           \
  F(DNG_CODE, rt::String<10>)      \
  DNX_SERIALS(F, G, X)             \
  F(CUST_ECM_SYSID, rt::Long)      \
  F(CUST_ECM_CODE, rt::String<10>) \
  F(TR_SYSID, rt::Long)            \
  F(TR_TYPE, rt::String<1>)        \
  F(RECONCILE_DATE, rt::Long)      \
  F(AMOUNT, rt::Real)              \
  DNX_DATES(F, G, X)               \
  DNX_ORIGINAL(F, G, X)            \
  DNX_STATES(F, G, X)              \
  F(CANCEL_DESC, rt::String<20>)   \
  DNX_ORIGIN(F, G, X)              \
  F(CODE, rt::String<20>)          \
  DNX_FLAGS(F, G, X)
// The current record is set 5 with NOTES appended, so its first 362 bytes have the same layout as
// a set 5 record. The 101 bytes of NOTES hold the 100 characters of the old memo and a terminating
// zero.
#define KEDNX_FIELDS(F, G, X) \
  KEDNX_5_FIELDS(F, G, X)     \
  F(NOTES, rt::CString<101>)
// Set 4: no group, customer code or original values.
#define KEDNX_4_FIELDS(F, G, X)  \
  F(SYSID, rt::Long)             \
  F(DNI_SYSID, rt::Long)         \
  DNX_PAYER(F, G, X)             \
  DNX_PROMOTION(F, G, X)         \
  DNX_SERIALS(F, G, X)           \
  F(CUST_ECM_SYSID, rt::Long)    \
  F(TR_SYSID, rt::Long)          \
  F(TR_TYPE, rt::String<1>)      \
  F(RECONCILE_DATE, rt::Long)    \
  F(AMOUNT, rt::Real)            \
  DNX_DATES(F, G, X)             \
  DNX_STATES(F, G, X)            \
  F(CANCEL_DESC, rt::String<20>) \
  DNX_ORIGIN(F, G, X)            \
  F(CODE, rt::String<20>)        \
  DNX_FLAGS(F, G, X)
// Sets 3 and 2: no payer or transaction, a longer cancel text, the notes in the record.
#define KEDNX_3_FIELDS(F, G, X)  \
  F(SYSID, rt::Long)             \
  F(DNI_SYSID, rt::Long)         \
  DNX_PROMOTION(F, G, X)         \
  DNX_SERIALS(F, G, X)           \
  F(CUST_ECM_SYSID, rt::Long)    \
  F(RECONCILE_DATE, rt::Long)    \
  F(AMOUNT, rt::Real)            \
  DNX_DATES(F, G, X)             \
  DNX_STATES(F, G, X)            \
  F(CANCEL_DESC, rt::String<50>) \
  DNX_ORIGIN(F, G, X)            \
  F(CODE, rt::String<20>)        \
  F(NOTES, rt::String<100>)      \
  DNX_FLAGS(F, G, X)
// Set 1: links to the payer's and the customer's own records, one serial number of 20.
#define KEDNX_1_FIELDS(F, G, X)          \
  F(SYSID, rt::Long)                     \
  F(REMOTE_SYSID, rt::Long)              \
  DNX_PROMOTION(F, G, X)                 \
  F(ISL_SYSID, rt::Long)                 \
  F(ISM_SERIAL, rt::String<20>)          \
  F(DISH_ECM_SYSID, rt::Long)            \
  F(DISH_ATM_SYSID, rt::Long)            \
  F(CUST_ECM_SYSID, rt::Long)            \
  F(CUST_OOM_SYSID, rt::Long)            \
  F(CUST_DIM_SYSID, rt::Long)            \
  F(CUST_ATM_SYSID, rt::Long)            \
  F(AMOUNT, rt::Real)                    \
  DNX_DATES(F, G, X)                     \
  F(PREDICTED_ACTIVATION_DATE, rt::Long) \
  F(PAID_DATE, rt::Long)                 \
  F(PAID_CODE, rt::String<20>)           \
  F(DNH_SYSID, rt::Long)                 \
  F(DISPUTE_FLAG, rt::Byte)              \
  F(DISPUTE_DATE, rt::Long)              \
  F(EMAIL_STATUS, rt::String<1>)         \
  F(EMAIL_DATE, rt::Long)                \
  F(CANCEL_DATE, rt::Long)               \
  F(CANCEL_DESC, rt::String<50>)         \
  DNX_ORIGIN(F, G, X)                    \
  F(NOTES, rt::String<100>)              \
  DNX_FLAGS(F, G, X)
// Sets 3 and 2 expand the same field list but become two distinct record types, each with its own
// layout object for its declaration to point to.
RT_RECORD(KEdnxRecord, KEDNX_FIELDS)
RT_RECORD(KEdnx_5Record, KEDNX_5_FIELDS)
RT_RECORD(KEdnx_4Record, KEDNX_4_FIELDS)
RT_RECORD(KEdnx_3Record, KEDNX_3_FIELDS)
RT_RECORD(KEdnx_2Record, KEDNX_3_FIELDS)
RT_RECORD(KEdnx_1Record, KEDNX_1_FIELDS)
static_assert(sizeof(KEdnxRecord) == 463 && sizeof(KEdnx_5Record) == 362 && sizeof(KEdnx_4Record) == 294);
// Sets 3 and 2 follow from set 4's 294 bytes: less 14 for the payer and 5 for the transaction,
// plus 30 for the longer CANCEL_DESC and 100 for NOTES, makes 405. The totals catch a changed
// width, but not two fields of equal size that have swapped places.
static_assert(sizeof(KEdnx_3Record) == 405 && sizeof(KEdnx_2Record) == 405 && sizeof(KEdnx_1Record) == 325);
// A four-byte field at the odd offset 221 shows that the record is packed without padding. The
// second check pins the end of the part shared with set 5, where NOTES begins.
static_assert(offsetof(KEdnxRecord, ORIG_DNP_SYSID) == 221 && offsetof(KEdnxRecord, NOTES) == 362);

// Since the key leaves out a zero SYSID, several records not yet numbered can exist together
// without breaking uniqueness.
inline constexpr rt::KeyDecl DNX_K__{"DNX:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_RECONCILEDATE{"DNX:K_RECONCILEDATE", "DNR_SYSID RECONCILE_DATE DNP_CODE",
                                                 rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_ACCT_PROMO{
    "DNX:K_ACCT_PROMO", "DNR_SYSID DNA_CODE ISM_SERIAL DNP_CODE EXPECTED_PMT_DATE", rt::keyOptional};
// No payer component occurs here, which is why sets 3 and 2 can share this key with the current
// layout.
inline constexpr rt::KeyDecl DNX_K_ACTIVE_CUST_PAYDATE{"DNX:K_ACTIVE_CUST_PAYDATE",
                                                       "ACTIVE CUST_ECM_SYSID EXPECTED_PMT_DATE", rt::keyOptional};
// With ACTIVE, payer, receiver and promotion fixed, the records follow in order of period end. The
// key is not unique, so two payments for the same period are both accepted.
inline constexpr rt::KeyDecl DNX_K_ACTIVE_RCVR_PROMO_PERIOD{
    "DNX:K_ACTIVE_RCVR_PROMO_PERIOD", "ACTIVE DNR_SYSID ISM_SERIAL DNP_CODE PERIODEND_DATE", rt::keyOptional};
// The date stands before the serial number, so one promotion of a payer can be read as a range of
// payment dates across all its receivers.
inline constexpr rt::KeyDecl DNX_K_ACTIVE_PROMO_PAYDATE{
    "DNX:K_ACTIVE_PROMO_PAYDATE", "ACTIVE DNR_SYSID DNP_CODE EXPECTED_PMT_DATE ISM_SERIAL", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_ACTIVE_RCVR_PAYDATE{"DNX:K_ACTIVE_RCVR_PAYDATE",
                                                       "ACTIVE ISM_SERIAL EXPECTED_PMT_DATE DNP_CODE", rt::keyOptional};
// A record is left out only if both components are empty: with a blank SERIAL2 but a payment date
// it is still in the key, ahead of the filled serial numbers.
inline constexpr rt::KeyDecl DNX_K_SN2{"DNX:K_SN2", "SERIAL2 EXPECTED_PMT_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_DNI{"DNX:K_DNI", "DNI_SYSID EXPECTED_PMT_DATE", rt::keyOptional};
// Undisputed records are in this key too: DISPUTE_FLAG 0 with a PERIODEND_DATE set is not all
// zero. Whoever wants only disputes has to start at the flag's value and not at the first record.
inline constexpr rt::KeyDecl DNX_K_DISPUTE{"DNX:K_DISPUTE", "DISPUTE_FLAG PERIODEND_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_TR{"DNX:K_TR", "TR_TYPE TR_SYSID", rt::keyOptional};
// This key and the next three need DNG_CODE or CUST_ECM_CODE, which came with set 5, so they
// cannot serve an older layout.
inline constexpr rt::KeyDecl DNX_K_DNG_DNP{"DNX:K_DNG_DNP", "DNG_CODE DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_DNA_DNG_DNP{"DNX:K_DNA_DNG_DNP", "DNA_CODE DNG_CODE DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_CUST_PROMO_SER2{"DNX:K_CUST_PROMO_SER2", "CUST_ECM_CODE DNP_CODE SERIAL2",
                                                   rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_CUST_SER2_PROMO{"DNX:K_CUST_SER2_PROMO", "CUST_ECM_CODE SERIAL2 DNP_CODE",
                                                   rt::keyOptional};
// Unlike DNX_K_SN2, which orders one serial number's records by payment date, the three serial
// keys order them by promotion.
inline constexpr rt::KeyDecl DNX_K_SERIAL1{"DNX:K_SERIAL1", "ISM_SERIAL DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_SERIAL2{"DNX:K_SERIAL2", "SERIAL2 DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_K_SERIAL3{"DNX:K_SERIAL3", "SERIAL3 DNP_CODE", rt::keyOptional};
// Sets 3 and 2: the keys without the payer components.
inline constexpr rt::KeyDecl DNX_3_K_RECONCILEDATE{"DNX_3:K_RECONCILEDATE", "RECONCILE_DATE DNP_CODE", rt::keyOptional};
// Besides the payer, this older form also lacks EXPECTED_PMT_DATE, so payments for the same
// account, receiver and promotion are not put in date order by it.
inline constexpr rt::KeyDecl DNX_3_K_ACCT_PROMO{"DNX_3:K_ACCT_PROMO", "DNA_CODE ISM_SERIAL DNP_CODE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_3_K_ACTIVE_RCVR_PROMO_PERIOD{
    "DNX_3:K_ACTIVE_RCVR_PROMO_PERIOD", "ACTIVE ISM_SERIAL DNP_CODE PERIODEND_DATE", rt::keyOptional};
inline constexpr rt::KeyDecl DNX_3_K_ACTIVE_PROMO_PAYDATE{
    "DNX_3:K_ACTIVE_PROMO_PAYDATE", "ACTIVE DNP_CODE EXPECTED_PMT_DATE ISM_SERIAL", rt::keyOptional};

// Both this declaration and the old sets take their file name from a function that reads a
// variable when called, so TARGETNAME has to be set before the table is opened.
inline constexpr rt::TableDecl KEdnxDecl{
    .label = "KEdnx",
    .prefix = "DNX",
    .driver = rt::Driver::Btrieve,
    .file = "KEDNX.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &KEdnxRecordLayout,
    .keys = {&DNX_K__, &DNX_K_RECONCILEDATE, &DNX_K_ACCT_PROMO, &DNX_K_ACTIVE_CUST_PAYDATE,
             &DNX_K_ACTIVE_RCVR_PROMO_PERIOD, &DNX_K_ACTIVE_PROMO_PAYDATE, &DNX_K_ACTIVE_RCVR_PAYDATE, &DNX_K_SN2,
             &DNX_K_DNI, &DNX_K_DISPUTE, &DNX_K_TR, &DNX_K_DNG_DNP, &DNX_K_DNA_DNG_DNP, &DNX_K_CUST_PROMO_SER2,
             &DNX_K_CUST_SER2_PROMO, &DNX_K_SERIAL1, &DNX_K_SERIAL2, &DNX_K_SERIAL3}};
// All 18 current keys can be taken over because set 5 has every field they name. oldSet first
// gives the set the current file name, and inFile then replaces it with a spelling that differs
// only in letter case, which is another file where the file system tells case apart.
inline constexpr rt::TableDecl KEdnx_5Decl = conv::withMemo(
    conv::inFile(
        conv::oldSet(KEdnxDecl, "KEdnx_5", "DNX_5", KEdnx_5RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEdnxDecl.keys),
        "KEdnx.BTV"),
    "NOTES", 100);
// These are the first 11 current keys, in the same order. Four of the seven left out name fields
// that this record does not have.
inline constexpr rt::TableDecl KEdnx_4Decl =
    conv::withMemo(conv::oldSet(KEdnxDecl, "KEdnx_4", "DNX_4", KEdnx_4RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE",
                                {&DNX_K__, &DNX_K_RECONCILEDATE, &DNX_K_ACCT_PROMO, &DNX_K_ACTIVE_CUST_PAYDATE,
                                 &DNX_K_ACTIVE_RCVR_PROMO_PERIOD, &DNX_K_ACTIVE_PROMO_PAYDATE,
                                 &DNX_K_ACTIVE_RCVR_PAYDATE, &DNX_K_SN2, &DNX_K_DNI, &DNX_K_DISPUTE, &DNX_K_TR}),
                   "NOTES", 100);
// The order differs from the current list: DNX_K_ACTIVE_CUST_PAYDATE comes third here and fourth
// there, so a key's position in one list must not be used to pick it from the other.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> KEdnxSet3Keys{&DNX_K__,
                                                                           &DNX_3_K_RECONCILEDATE,
                                                                           &DNX_K_ACTIVE_CUST_PAYDATE,
                                                                           &DNX_3_K_ACCT_PROMO,
                                                                           &DNX_3_K_ACTIVE_RCVR_PROMO_PERIOD,
                                                                           &DNX_3_K_ACTIVE_PROMO_PAYDATE,
                                                                           &DNX_K_ACTIVE_RCVR_PAYDATE};
inline constexpr rt::TableDecl KEdnx_3Decl =
    conv::oldSet(KEdnxDecl, "KEdnx_3", "DNX_3", KEdnx_3RecordLayout, "/PAGESIZE=4096", KEdnxSet3Keys);
// The fields and keys are those of set 3, but the driver is TopSpeed. SOURCENAME changes only the
// file name, not the driver, so the right declaration must be chosen for the kind of file found.
inline constexpr rt::TableDecl KEdnx_2Decl =
    conv::inFile(conv::oldSet(KEdnxDecl, "KEdnx_2", "DNX_2", KEdnx_2RecordLayout, "", KEdnxSet3Keys), "KEDNX.TPS",
                 rt::Driver::TopSpeed);
// Set 1's own keys are not known here; the converter reads it in physical order only.
inline constexpr rt::TableDecl KEdnx_1Decl = conv::inFile(
    conv::oldSet(KEdnxDecl, "KEdnx_1", "DNX_1", KEdnx_1RecordLayout, "", {}), "KEDNX.TPS", rt::Driver::TopSpeed);
static_assert(rt::valid(KEdnxDecl) && rt::valid(KEdnx_5Decl) && rt::valid(KEdnx_4Decl));
static_assert(rt::valid(KEdnx_3Decl) && rt::valid(KEdnx_2Decl) && rt::valid(KEdnx_1Decl));

// Only the current layout gets a table instance here. The old sets remain declarations, and code
// that reads one has to bring its own instance and record buffer.
RT_THREAD_TABLE(KEdnx, DNX, KEdnxRecord, KEdnxDecl)
