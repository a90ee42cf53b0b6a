// `KEoop` (prefix OOP): links from a payment to what it pays (an order, an invoice, an account
// transaction or a bank-register entry) with the amount paid; 28 bytes. Old set 1 (OOP_1) is the
// same record in the TopSpeed file "KEOOP.TPS"; the current table is "KEOOP.BTV". Keys leave out
// records whose components are all zero, so reading in OOP:K_OOM order yields only order links.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEOOP_FIELDS(F, G, X)        \
  F(SYSID, rt::Long)                 \
  F(OOM_SYSID, rt::Long)             \
  F(DIM_SYSID, rt::Long)             \
  F(ATM_SYSID, rt::Long)             \
  F(BKR_SYSID, rt::Long)             \
  F(AMOUNT, rt::DecimalField<11, 2>) \
  F(POSTINGSTATUS, rt::String<1>)    \
  F(USEINVOICEDATE, rt::Byte)
RT_RECORD(KEoopRecord, KEOOP_FIELDS)
static_assert(sizeof(KEoopRecord) == 28);

inline constexpr rt::KeyDecl OOP_K__{"OOP:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl OOP_K_OOM{"OOP:K_OOM", "OOM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl OOP_K_DIM{"OOP:K_DIM", "DIM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl OOP_K_ATM{"OOP:K_ATM", "ATM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl OOP_K_BKR{"OOP:K_BKR", "BKR_SYSID", rt::keyOptional};

inline constexpr rt::TableDecl KEoopDecl{.label = "KEoop",
                                         .prefix = "OOP",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEOOP.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEoopRecordLayout,
                                         .keys = {&OOP_K__, &OOP_K_OOM, &OOP_K_DIM, &OOP_K_ATM, &OOP_K_BKR}};
inline constexpr rt::TableDecl KEoop_1Decl =
    conv::inFile(conv::oldSet(KEoopDecl, "KEoop_1", "OOP_1", KEoopRecordLayout, "", KEoopDecl.keys), "KEOOP.TPS",
                 rt::Driver::TopSpeed);
static_assert(rt::valid(KEoopDecl) && rt::valid(KEoop_1Decl));

RT_THREAD_TABLE(KEoop, OOP, KEoopRecord, KEoopDecl)
