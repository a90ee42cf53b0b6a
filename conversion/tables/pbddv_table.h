// `PBddv` (prefix DDV): the customer values of a names-master record: credit limit, tax number,
// bank and card details, last invoice and payment, payment terms and balances; 251 bytes. The
// file is guarded by its owner password and encrypted with it. Old sets in "PBDDV.BTV", without
// password: set 3 (DDV_3) has no SYSID or cheque numbers, set 2 also no security code, set 1 none
// of the bank account fields. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define DDV_BRANCH(F, G, X) \
  F(AUTH, rt::String<6>)    \
  F(EXP, rt::String<5>)     \
  F(TYP, rt::String<1>)     \
  F(REM, rt::String<8>)
#define DDV_CUSTOMER(F, G, X)       \
  F(ECM_SYSID, rt::Long)            \
  F(CREDIT, rt::DecimalField<9, 2>) \
  F(TAX_NR, rt::String<10>)         \
  F(EAM_SYSID, rt::Long)            \
  F(DEP, rt::String<3>)             \
  F(DRAWER, rt::String<25>)         \
  F(BANK, rt::String<20>)           \
  G(BRANCH, DDV_BRANCH)             \
  F(LAST_INV, rt::Long)             \
  F(LAST_PMT, rt::Long)             \
  F(PMT_NR, rt::Short)              \
  F(PMT_DAYS, rt::Long)             \
  F(BAL_HI, rt::DecimalField<9, 2>) \
  F(BAL_CUR, rt::DecimalField<9, 2>)
#define DDV_BANK(F, G, X)     \
  F(BANKADDR, rt::String<30>) \
  F(BANKCITY, rt::String<20>) \
  F(BANKSTATE, rt::String<5>) \
  F(BANKZIP, rt::String<10>)  \
  F(BANKPH_A, rt::String<3>)  \
  F(BANKPH_N, rt::String<10>)
#define PBDDV_3_FIELDS(F, G, X)  \
  DDV_CUSTOMER(F, G, X)          \
  F(ACCT, rt::String<20>)        \
  F(SECURITYCODE, rt::String<4>) \
  DDV_BANK(F, G, X)
#define PBDDV_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBDDV_3_FIELDS(F, G, X)     \
  F(ABA_NUM, rt::String<10>)  \
  F(TRANSITNUM, rt::String<20>)
#define PBDDV_2_FIELDS(F, G, X) \
  DDV_CUSTOMER(F, G, X)         \
  F(ACCT, rt::String<20>)       \
  DDV_BANK(F, G, X)
#define PBDDV_1_FIELDS(F, G, X) DDV_CUSTOMER(F, G, X)
RT_RECORD(PBddvRecord, PBDDV_FIELDS)
RT_RECORD(PBddv_3Record, PBDDV_3_FIELDS)
RT_RECORD(PBddv_2Record, PBDDV_2_FIELDS)
RT_RECORD(PBddv_1Record, PBDDV_1_FIELDS)
static_assert(sizeof(PBddvRecord) == 251 && sizeof(PBddv_3Record) == 217 && sizeof(PBddv_2Record) == 213);
static_assert(sizeof(PBddv_1Record) == 115);

inline constexpr rt::KeyDecl DDV_K__{"DDV:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl DDV_K__ECM{"DDV:K__ECM", "ECM_SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBddvDecl{.label = "PBddv",
                                         .prefix = "DDV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBDDV.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .owner = "#%!)+^47&=k",
                                         .encrypted = true,
                                         .layout = &PBddvRecordLayout,
                                         .keys = {&DDV_K__, &DDV_K__ECM}};
inline constexpr rt::TableDecl PBddv_3Decl =
    conv::oldSet(PBddvDecl, "PBddv_3", "DDV_3", PBddv_3RecordLayout, "/PAGESIZE=4096", {&DDV_K__ECM});
inline constexpr rt::TableDecl PBddv_2Decl =
    conv::oldSet(PBddvDecl, "PBddv_2", "DDV_2", PBddv_2RecordLayout, "/PAGESIZE=4096", {&DDV_K__ECM});
inline constexpr rt::TableDecl PBddv_1Decl =
    conv::oldSet(PBddvDecl, "PBddv_1", "DDV_1", PBddv_1RecordLayout, "/PAGESIZE=1536", {&DDV_K__ECM});
static_assert(rt::valid(PBddvDecl) && rt::valid(PBddv_3Decl) && rt::valid(PBddv_2Decl) && rt::valid(PBddv_1Decl));

RT_THREAD_TABLE(PBddv, DDV, PBddvRecord, PBddvDecl)
