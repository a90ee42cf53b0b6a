// `BKmst` (prefix BKM): the bank accounts: bank, branch and account number, balances, the next
// cheque, deposit and transfer numbers, the ledger account and the bank, cheque and card details;
// 346 bytes. Old sets in "BKMST.BTV": set 4 (BKM_4) has no ACTIVE, set 3 a one-byte SYSID, set 2 no
// statement date and the next transfer number after the statement balance, set 1 none of the
// groups. The old sets' single key is unique only. Keys compare texts without regard to case.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define BKM_BANK_GROUP(F, G, X) \
  F(BANKADDR, rt::String<30>)   \
  F(BANKCITY, rt::String<20>)   \
  F(BANKSTATE, rt::String<5>)   \
  F(BANKZIP, rt::String<10>)
#define BKM_CHECK_GROUP(F, G, X) \
  F(ABA_NUM, rt::String<10>)     \
  F(TRANSITNUM, rt::String<20>)
#define BKM_CCD_GROUP(F, G, X)   \
  F(SECURITYCODE, rt::String<3>) \
  F(EXPIRATIONDATE, rt::Long)    \
  F(BILLINGNAME, rt::String<40>) \
  F(BILLINGADDR, rt::String<30>) \
  F(BILLINGCITY, rt::String<20>) \
  F(BILLINGSTATE, rt::String<5>) \
  F(BILLINGZIP, rt::String<10>)
#define BKM_ACCOUNT(F, G, X) \
  F(NAME, rt::String<25>)    \
  F(BANK, rt::String<25>)    \
  F(BRANCH, rt::String<25>)  \
  F(ACCT, rt::String<20>)    \
  F(BEG_BAL, rt::Real)       \
  F(NXT_CHQ, rt::Long)       \
  F(NXT_DEP, rt::Long)
#define BKM_LEDGER(F, G, X) \
  F(GLA_SYSID, rt::Long)    \
  F(DEP, rt::String<3>)     \
  F(STMT_BAL, rt::Real)
#define BKM_GROUPS(F, G, X)       \
  G(BANK_GROUP, BKM_BANK_GROUP)   \
  G(CHECK_GROUP, BKM_CHECK_GROUP) \
  G(CCD_GROUP, BKM_CCD_GROUP)
#define BKM_BODY(F, G, X) \
  BKM_ACCOUNT(F, G, X)    \
  F(NXT_EFT, rt::Long)    \
  BKM_LEDGER(F, G, X)     \
  F(STMT_DATE, rt::Long)  \
  BKM_GROUPS(F, G, X)
#define BKMST_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  BKM_BODY(F, G, X)
#define BKMST_4_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  BKM_BODY(F, G, X)
#define BKMST_3_FIELDS(F, G, X) \
  F(SYSID, rt::Byte)            \
  BKM_BODY(F, G, X)
#define BKMST_2_FIELDS(F, G, X) \
  F(SYSID, rt::Byte)            \
  BKM_ACCOUNT(F, G, X)          \
  BKM_LEDGER(F, G, X)           \
  F(NXT_EFT, rt::Long)          \
  BKM_GROUPS(F, G, X)
#define BKMST_1_FIELDS(F, G, X) \
  F(SYSID, rt::Byte)            \
  BKM_ACCOUNT(F, G, X)          \
  BKM_LEDGER(F, G, X)
RT_RECORD(BKmstRecord, BKMST_FIELDS)
RT_RECORD(BKmst_4Record, BKMST_4_FIELDS)
RT_RECORD(BKmst_3Record, BKMST_3_FIELDS)
RT_RECORD(BKmst_2Record, BKMST_2_FIELDS)
RT_RECORD(BKmst_1Record, BKMST_1_FIELDS)
static_assert(sizeof(BKmstRecord) == 346 && sizeof(BKmst_4Record) == 345 && sizeof(BKmst_3Record) == 342);
static_assert(sizeof(BKmst_2Record) == 338 && sizeof(BKmst_1Record) == 127);

inline constexpr rt::KeyDecl BKM_K__{"BKM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKM_4_K__{"BKM_4:K__", "SYSID", rt::keyUnique};

inline constexpr rt::TableDecl BKmstDecl{.label = "BKmst",
                                         .prefix = "BKM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKMST.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &BKmstRecordLayout,
                                         .keys = {&BKM_K__}};
inline constexpr rt::TableDecl BKmst_4Decl =
    conv::oldSet(BKmstDecl, "BKmst_4", "BKM_4", BKmst_4RecordLayout, "/PAGESIZE=4096", {&BKM_4_K__});
inline constexpr rt::TableDecl BKmst_3Decl =
    conv::oldSet(BKmstDecl, "BKmst_3", "BKM_3", BKmst_3RecordLayout, "/PAGESIZE=1024", {&BKM_4_K__});
inline constexpr rt::TableDecl BKmst_2Decl =
    conv::oldSet(BKmstDecl, "BKmst_2", "BKM_2", BKmst_2RecordLayout, "/PAGESIZE=1024", {&BKM_4_K__});
inline constexpr rt::TableDecl BKmst_1Decl =
    conv::oldSet(BKmstDecl, "BKmst_1", "BKM_1", BKmst_1RecordLayout, "/PAGESIZE=1024", {&BKM_4_K__});
static_assert(rt::valid(BKmstDecl) && rt::valid(BKmst_4Decl) && rt::valid(BKmst_3Decl));
static_assert(rt::valid(BKmst_2Decl) && rt::valid(BKmst_1Decl));

RT_THREAD_TABLE(BKmst, BKM, BKmstRecord, BKmstDecl)
