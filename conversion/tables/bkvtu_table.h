// `BKvtu` (prefix BKU): the card-reading stations: the terminal used by default and per card kind,
// the reader type and how receipts are printed; 160 bytes. Old sets in "BKVTU.BTV": set 2 (BKU_2)
// has no chip-card terminal, set 1 (BKU_1) also no duplicate-receipt flag, margins or tax area.
// Keys compare texts without regard to case and leave out records whose components are all zero
// or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define BKU_TERMINALS(F, G, X)   \
  F(SYSID, rt::Long)             \
  F(DESC, rt::String<50>)        \
  F(BKZ_SYSID_DEFAULT, rt::Long) \
  F(BKZ_SYSID_VISA, rt::Long)    \
  F(BKZ_SYSID_MC, rt::Long)      \
  F(BKZ_SYSID_AMEX, rt::Long)    \
  F(BKZ_SYSID_DISC, rt::Long)    \
  F(BKZ_SYSID_DINE, rt::Long)    \
  F(BKZ_SYSID_JCB, rt::Long)
#define BKU_PRINTING(F, G, X) \
  F(TYPEOFREADER, rt::Byte)   \
  F(PRINTRECEIPT, rt::Byte)   \
  F(PRINTDUPLICATE, rt::Byte)
#define BKU_RECEIPTS(F, G, X)         \
  BKU_PRINTING(F, G, X)               \
  F(PRINTDUPLICATERECEIPTS, rt::Byte) \
  F(RECEIPTPRINTER, rt::String<64>)   \
  F(PRINTMARGINS, rt::Byte)           \
  F(POS_TAXAREA, rt::String<5>)
#define BKVTU_FIELDS(F, G, X) \
  BKU_TERMINALS(F, G, X)      \
  F(BKZ_SYSID_EMV, rt::Long)  \
  BKU_RECEIPTS(F, G, X)
#define BKVTU_2_FIELDS(F, G, X) \
  BKU_TERMINALS(F, G, X)        \
  BKU_RECEIPTS(F, G, X)
#define BKVTU_1_FIELDS(F, G, X) \
  BKU_TERMINALS(F, G, X)        \
  BKU_PRINTING(F, G, X)         \
  F(RECEIPTPRINTER, rt::String<64>)
RT_RECORD(BKvtuRecord, BKVTU_FIELDS)
RT_RECORD(BKvtu_2Record, BKVTU_2_FIELDS)
RT_RECORD(BKvtu_1Record, BKVTU_1_FIELDS)
static_assert(sizeof(BKvtuRecord) == 160 && sizeof(BKvtu_2Record) == 156 && sizeof(BKvtu_1Record) == 149);

inline constexpr rt::KeyDecl BKU_K__{"BKU:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKU_K_DESC{"BKU:K_DESC", "DESC", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl BKvtuDecl{.label = "BKvtu",
                                         .prefix = "BKU",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKVTU.BTV",
                                         .nameVariable = conv::targetName,
                                         .layout = &BKvtuRecordLayout,
                                         .keys = {&BKU_K__, &BKU_K_DESC}};
inline constexpr rt::TableDecl BKvtu_2Decl =
    conv::oldSet(BKvtuDecl, "BKvtu_2", "BKU_2", BKvtu_2RecordLayout, "", BKvtuDecl.keys);
inline constexpr rt::TableDecl BKvtu_1Decl =
    conv::oldSet(BKvtuDecl, "BKvtu_1", "BKU_1", BKvtu_1RecordLayout, "", BKvtuDecl.keys);
static_assert(rt::valid(BKvtuDecl) && rt::valid(BKvtu_2Decl) && rt::valid(BKvtu_1Decl));

RT_THREAD_TABLE(BKvtu, BKU, BKvtuRecord, BKvtuDecl)
