// `BKrec` (prefix BKR): the bank register, one record per cheque, deposit, card payment or other
// entry of a bank account, with its origin, reference, amount, deposit and the bank, cheque and
// card details; 419 bytes. The file "BKREC.BTV" is guarded by its owner password and encrypted
// with it. Old sets 1 to 7 (BKR_1 to BKR_7) in the same file have no password; each is the next
// newer set with fewer or shorter fields. Keys compare texts without regard to case; every key but
// BKR:K_GLT leaves out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Spells out the bank register's current record and its seven older forms as field lists, then
// turns each list into a record type, a layout and a table declaration. The small lists are shared
// parts: F takes a plain field, G a named group, so an edit to a shared part changes each set
// built from it and moves the fields behind it. The size asserts catch a change of length, but not
// two swapped fields of equal size. Each old declaration starts from BKrecDecl and pairs its own
// layout with keys whose components exist in that layout.
#define BKR_BRANCH(F, G, X) \
  F(AUTH, rt::String<6>)    \
  F(EXP, rt::String<5>)     \
  F(TYP, rt::String<1>)     \
  F(REM, rt::String<8>)
#define BKR_BANK_GROUP(F, G, X) \
  F(ACCT, rt::String<20>)       \
  F(BANKADDR, rt::String<30>)   \
  F(BANKCITY, rt::String<20>)   \
  F(BANKSTATE, rt::String<5>)   \
  F(BANKZIP, rt::String<10>)    \
  F(BANKPH_A, rt::String<3>)    \
  F(BANKPH_N, rt::String<10>)
#define BKR_CHECK_GROUP(F, G, X) \
  F(ABA_NUM, rt::String<10>)     \
  F(TRANSITNUM, rt::String<20>)
#define BKR_BILLING(F, G, X)     \
  F(BILLINGADDR, rt::String<30>) \
  F(BILLINGCITY, rt::String<20>) \
  F(BILLINGSTATE, rt::String<5>) \
  F(BILLINGZIP, rt::String<10>)
#define BKR_CCD_GROUP(F, G, X)   \
  F(SECURITYCODE, rt::String<4>) \
  BKR_BILLING(F, G, X)
// Up to set 4 the card security code has 3 characters.
#define BKR_CCD_GROUP_4(F, G, X) \
  F(SECURITYCODE, rt::String<3>) \
  BKR_BILLING(F, G, X)
#define BKR_ORIGIN(F, G, X) \
  F(TYPE, rt::String<2>)    \
  F(DATE, rt::Long)         \
  F(ORIGIN, rt::String<1>)  \
  F(TR_SYSID, rt::Long)     \
  F(WHO, rt::String<10>)
#define BKR_DEPOSIT(F, G, X) \
  F(REC, rt::Byte)           \
  F(DEP, rt::String<3>)      \
  F(DEP_NUM, rt::Long)
// The card group is passed in by list name because only its security code differs between sets: 4
// + 65 = 69 bytes with BKR_CCD_GROUP, 3 + 65 = 68 with BKR_CCD_GROUP_4. With 20 bytes for BANK and
// 20, 98 and 30 for the other groups, the block takes 237 or 236 bytes.
#define BKR_BANK(F, G, X, CCD)    \
  F(BANK, rt::String<20>)         \
  G(BRANCH, BKR_BRANCH)           \
  G(BANK_GROUP, BKR_BANK_GROUP)   \
  G(CHECK_GROUP, BKR_CHECK_GROUP) \
  G(CCD_GROUP, CCD)

// Set 5: the current record up to the card group.
#define BKREC_5_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(BKM_SYSID, rt::Long)        \
  F(GLT_SYSID, rt::Long)        \
  F(ORIG_BKM, rt::Long)         \
  BKR_ORIGIN(F, G, X)           \
  F(REF, rt::String<20>)        \
  F(REFNUM, rt::String<20>)     \
  F(AMT, rt::Real)              \
  F(DESC, rt::String<40>)       \
  BKR_DEPOSIT(F, G, X)          \
  F(DEP_ID, rt::Long)           \
  F(REG_TYPE, rt::String<1>)    \
  BKR_BANK(F, G, X, BKR_CCD_GROUP)
#define BKREC_6_FIELDS(F, G, X) \
  BKREC_5_FIELDS(F, G, X)       \
  F(USER, rt::String<10>)
// The two origin fields come before USER, so this is not set 6 with fields appended: USER starts
// at offset 375 in set 6 and at 409 here (375 + 4 + 30). The bytes of a set 6 record cannot be
// taken over as they stand, or its USER would land in ORIGIN_DATE and ORIGIN_ID.
#define BKREC_FIELDS(F, G, X)  \
  BKREC_5_FIELDS(F, G, X)      \
  F(ORIGIN_DATE, rt::Long)     \
  F(ORIGIN_ID, rt::String<30>) \
  F(USER, rt::String<10>)
// Neither the record length nor a field position tells set 7 from the current record; the password
// and encryption do.
#define BKREC_7_FIELDS(F, G, X) BKREC_FIELDS(F, G, X)
// Sets 4 and 3: no ORIG_BKM, BKM_SYSID a BYTE, a security code of 3; set 3's DESC has 25.
#define BKREC_4_FIELDS_WITH(F, G, X, DESC_TYPE) \
  F(SYSID, rt::Long)                            \
  F(BKM_SYSID, rt::Byte)                        \
  F(GLT_SYSID, rt::Long)                        \
  BKR_ORIGIN(F, G, X)                           \
  F(REF, rt::String<20>)                        \
  F(REFNUM, rt::String<20>)                     \
  F(AMT, rt::Real)                              \
  F(DESC, DESC_TYPE)                            \
  BKR_DEPOSIT(F, G, X)                          \
  F(DEP_ID, rt::Long)                           \
  F(REG_TYPE, rt::String<1>)                    \
  BKR_BANK(F, G, X, BKR_CCD_GROUP_4)
#define BKREC_4_FIELDS(F, G, X) BKREC_4_FIELDS_WITH(F, G, X, rt::String<40>)
// The 15 characters less in DESC move the fields from REC onward and bring 367 bytes down to 352.
#define BKREC_3_FIELDS(F, G, X) BKREC_4_FIELDS_WITH(F, G, X, rt::String<25>)
// Sets 2 and 1: no SYSID, REFNUM, DEP_ID or REG_TYPE, a REF of 10; set 1 keeps only the branch
// group and ends in a NULL byte.
#define BKR_ENTRY_2(F, G, X) \
  F(BKM_SYSID, rt::Byte)     \
  F(GLT_SYSID, rt::Long)     \
  BKR_ORIGIN(F, G, X)        \
  F(REF, rt::String<10>)     \
  F(AMT, rt::Real)           \
  F(DESC, rt::String<25>)    \
  BKR_DEPOSIT(F, G, X)
#define BKREC_2_FIELDS(F, G, X) \
  BKR_ENTRY_2(F, G, X)          \
  BKR_BANK(F, G, X, BKR_CCD_GROUP_4)
// BANK and BRANCH are written out because BKR_BANK would bring the other groups along: 77 + 20 +
// 20 + 1 = 118 bytes. The underscore in NULL_ keeps the standard NULL macro from being expanded
// here.
#define BKREC_1_FIELDS(F, G, X) \
  BKR_ENTRY_2(F, G, X)          \
  F(BANK, rt::String<20>)       \
  G(BRANCH, BKR_BRANCH)         \
  F(NULL_, rt::Byte)
RT_RECORD(BKrecRecord, BKREC_FIELDS)
RT_RECORD(BKrec_7Record, BKREC_7_FIELDS)
RT_RECORD(BKrec_6Record, BKREC_6_FIELDS)
RT_RECORD(BKrec_5Record, BKREC_5_FIELDS)
RT_RECORD(BKrec_4Record, BKREC_4_FIELDS)
RT_RECORD(BKrec_3Record, BKREC_3_FIELDS)
RT_RECORD(BKrec_2Record, BKREC_2_FIELDS)
RT_RECORD(BKrec_1Record, BKREC_1_FIELDS)
static_assert(sizeof(BKrecRecord) == 419 && sizeof(BKrec_7Record) == 419 && sizeof(BKrec_6Record) == 385);
// Set 4 is 8 bytes shorter than set 5: 4 for ORIG_BKM, 3 because BKM_SYSID is a Byte instead of a
// Long, and 1 for the security code.
static_assert(sizeof(BKrec_5Record) == 375 && sizeof(BKrec_4Record) == 367 && sizeof(BKrec_3Record) == 352);
static_assert(sizeof(BKrec_2Record) == 313 && sizeof(BKrec_1Record) == 118);

inline constexpr rt::KeyDecl BKR_K__{"BKR:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
// Components are given by name, not by offset, so one declaration serves layouts of different
// widths: the key covers 4 + 2 + 4 + 4 = 14 bytes in set 5 and 1 + 2 + 4 + 4 = 11 in set 4.
inline constexpr rt::KeyDecl BKR_K_BKM{"BKR:K_BKM", "BKM_SYSID TYPE DEP_NUM DATE", rt::keyOptional};
inline constexpr rt::KeyDecl BKR_K_GLT{"BKR:K_GLT", "GLT_SYSID", rt::keyDuplicates};
inline constexpr rt::KeyDecl BKR_K_DEP{"BKR:K_DEP", "BKM_SYSID TYPE DEP_NUM DEP", rt::keyOptional};
inline constexpr rt::KeyDecl BKR_K_TR{"BKR:K_TR", "ORIGIN TR_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl BKR_K_REF{"BKR:K_REF", "BKM_SYSID TYPE DEP_NUM REF", rt::keyOptional};
// A record is left out only when all three components are empty; an entry of account 3 without a
// REFNUM is still in the key.
inline constexpr rt::KeyDecl BKR_K_REFNUM{"BKR:K_REFNUM", "BKM_SYSID REG_TYPE REFNUM", rt::keyOptional};
// With DATE ahead of REG_TYPE, one account's entries come in date order across register types,
// while BKR_K_REFNUM keeps each register type together.
inline constexpr rt::KeyDecl BKR_K_CHKREG{"BKR:K_CHKREG", "BKM_SYSID DATE REG_TYPE REFNUM", rt::keyOptional};
// Sets 6 and 5 have the ORIG_BKM field but not this key, so only the current set and set 7 list
// it.
inline constexpr rt::KeyDecl BKR_K_ORIG_BKM{"BKR:K_ORIG_BKM", "ORIG_BKM TYPE DEP_NUM DATE", rt::keyOptional};
inline constexpr rt::KeyDecl BKR_4_K__{"BKR_4:K__", "SYSID", rt::keyUnique | rt::keyOptional};

// Designated initializers must follow the member order of TableDecl. BKR_K_ORIG_BKM stands last in
// the keys, which leaves the other eight at the positions they have in BKrecSet6Keys.
inline constexpr rt::TableDecl BKrecDecl{.label = "BKrec",
                                         .prefix = "BKR",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKREC.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .owner = "#%!)+^47&=k",
                                         .encrypted = true,
                                         .layout = &BKrecRecordLayout,
                                         .keys = {&BKR_K__, &BKR_K_BKM, &BKR_K_GLT, &BKR_K_DEP, &BKR_K_TR, &BKR_K_REF,
                                                  &BKR_K_REFNUM, &BKR_K_CHKREG, &BKR_K_ORIG_BKM}};
inline constexpr rt::TableDecl BKrec_7Decl =
    conv::oldSet(BKrecDecl, "BKrec_7", "BKR_7", BKrec_7RecordLayout, "/PAGESIZE=4096", BKrecDecl.keys);
// Slots up to rt::maxKeys that get no initializer here are null pointers.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> BKrecSet6Keys{
    &BKR_K__, &BKR_K_BKM, &BKR_K_GLT, &BKR_K_DEP, &BKR_K_TR, &BKR_K_REF, &BKR_K_REFNUM, &BKR_K_CHKREG};
inline constexpr rt::TableDecl BKrec_6Decl =
    conv::oldSet(BKrecDecl, "BKrec_6", "BKR_6", BKrec_6RecordLayout, "/PAGESIZE=4096", BKrecSet6Keys);
inline constexpr rt::TableDecl BKrec_5Decl =
    conv::oldSet(BKrecDecl, "BKrec_5", "BKR_5", BKrec_5RecordLayout, "/PAGESIZE=4096", BKrecSet6Keys);
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> BKrecSet4Keys{
    &BKR_4_K__, &BKR_K_BKM, &BKR_K_GLT, &BKR_K_DEP, &BKR_K_TR, &BKR_K_REF, &BKR_K_REFNUM, &BKR_K_CHKREG};
inline constexpr rt::TableDecl BKrec_4Decl =
    conv::oldSet(BKrecDecl, "BKrec_4", "BKR_4", BKrec_4RecordLayout, "/PAGESIZE=4096", BKrecSet4Keys);
inline constexpr rt::TableDecl BKrec_3Decl =
    conv::oldSet(BKrecDecl, "BKrec_3", "BKR_3", BKrec_3RecordLayout, "/PAGESIZE=4096", BKrecSet4Keys);
// These layouts have no SYSID, REG_TYPE or REFNUM, so the keys built on those fields cannot be
// listed. Each remaining key therefore sits one position earlier than in the newer sets.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> BKrecSet2Keys{&BKR_K_BKM, &BKR_K_GLT, &BKR_K_DEP,
                                                                           &BKR_K_TR, &BKR_K_REF};
inline constexpr rt::TableDecl BKrec_2Decl =
    conv::oldSet(BKrecDecl, "BKrec_2", "BKR_2", BKrec_2RecordLayout, "/PAGESIZE=4096", BKrecSet2Keys);
inline constexpr rt::TableDecl BKrec_1Decl =
    conv::oldSet(BKrecDecl, "BKrec_1", "BKR_1", BKrec_1RecordLayout, "/PAGESIZE=2048", BKrecSet2Keys);
static_assert(rt::valid(BKrecDecl) && rt::valid(BKrec_7Decl) && rt::valid(BKrec_6Decl) && rt::valid(BKrec_5Decl));
static_assert(rt::valid(BKrec_4Decl) && rt::valid(BKrec_3Decl) && rt::valid(BKrec_2Decl) && rt::valid(BKrec_1Decl));

RT_THREAD_TABLE(BKrec, BKR, BKrecRecord, BKrecDecl)
