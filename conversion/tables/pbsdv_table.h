// `PBsdv` (prefix SDV): the supplier values of a names-master record: our customer code there,
// credit, currency, expense account and bank, last invoice and payment, terms, balances and the
// tax certificate; 169 bytes. Old sets in "PBSDV.BTV": set 2 (SDV_2) has no SYSID, set 1 (SDV_1)
// also a CUST_CODE of 10 and an upper-case alternate collating sequence. Keys compare texts without
// regard to case and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define SDV_SUPPLIER(F, G, X, CUST_CODE_TYPE) \
  F(ECM_SYSID, rt::Long)                      \
  F(CUST_CODE, CUST_CODE_TYPE)                \
  F(CREDIT, rt::DecimalField<9, 2>)           \
  F(CUR, rt::String<3>)                       \
  F(LOC_CODE, rt::String<3>)                  \
  F(EXP_ACCT, rt::Long)                       \
  F(BKM_SYSID, rt::Long)                      \
  F(PAYABLE, rt::String<30>)                  \
  F(LAST_INV, rt::Long)                       \
  F(LAST_PMT, rt::Long)                       \
  F(PMT_NR, rt::Short)                        \
  F(PMT_DAYS, rt::Long)                       \
  F(BAL_HI, rt::DecimalField<9, 2>)           \
  F(BAL_CUR, rt::DecimalField<9, 2>)          \
  F(TAX_NR, rt::String<12>)                   \
  F(TAX_VCERT, rt::String<10>)                \
  F(TAX_VRATE, rt::Real)                      \
  F(TAX_VFROM, rt::Long)                      \
  F(TAX_VTO, rt::Long)                        \
  F(TAX_OTF_EXP, rt::Long)                    \
  F(TAX_RPTNUM, rt::String<12>)               \
  F(TAX_RPTEXP, rt::Long)
#define PBSDV_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  SDV_SUPPLIER(F, G, X, rt::String<30>)
#define PBSDV_2_FIELDS(F, G, X) SDV_SUPPLIER(F, G, X, rt::String<30>)
#define PBSDV_1_FIELDS(F, G, X) SDV_SUPPLIER(F, G, X, rt::String<10>)
RT_RECORD(PBsdvRecord, PBSDV_FIELDS)
RT_RECORD(PBsdv_2Record, PBSDV_2_FIELDS)
RT_RECORD(PBsdv_1Record, PBSDV_1_FIELDS)
static_assert(sizeof(PBsdvRecord) == 169 && sizeof(PBsdv_2Record) == 165 && sizeof(PBsdv_1Record) == 145);

inline constexpr rt::KeyDecl SDV_K__{"SDV:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl SDV_K__ECM{"SDV:K__ECM", "ECM_SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PBsdvDecl{.label = "PBsdv",
                                         .prefix = "SDV",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBSDV.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=1024",
                                         .layout = &PBsdvRecordLayout,
                                         .keys = {&SDV_K__, &SDV_K__ECM}};
inline constexpr rt::TableDecl PBsdv_2Decl =
    conv::oldSet(PBsdvDecl, "PBsdv_2", "SDV_2", PBsdv_2RecordLayout, "/PAGESIZE=1024", {&SDV_K__ECM});
inline constexpr rt::TableDecl PBsdv_1Decl =
    conv::oldSet(PBsdvDecl, "PBsdv_1", "SDV_1", PBsdv_1RecordLayout, "/PAGESIZE=1024 /ACS=UPPER.ALT", {&SDV_K__ECM});
static_assert(rt::valid(PBsdvDecl) && rt::valid(PBsdv_2Decl) && rt::valid(PBsdv_1Decl));

RT_THREAD_TABLE(PBsdv, SDV, PBsdvRecord, PBsdvDecl)
