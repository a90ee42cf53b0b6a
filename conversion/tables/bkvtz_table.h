// `BKvtz` (prefix BKZ): the card-processing terminals of a bank account and merchant: address,
// phones, merchant and terminal numbers, batch numbering, the default codes of a transaction and
// the chip-card host; 453 bytes. Old sets in "BKVTZ.BTV": set 3 (BKZ_3) has no chip-card fields,
// set 2 (BKZ_2) the same fields with a SYSID key that is not primary, set 1 (BKZ_1) also no offline
// authorisation phone. Keys compare texts without regard to case and leave out records whose
// components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Builds the current terminal record and three older ones from shared field lists, and declares a
// table for each. Set 3 is the base: the current record appends the chip-card fields to it, set 2
// repeats it, and set 1 is put together from the same parts without the offline phone. An edit to
// BKVTZ_3_FIELDS therefore reaches three of the four sets at once, and the size asserts have to
// agree with all of them. Which SYSID key a declaration lists is what separates set 2 from set 3.
#define BKZ_LOCATION(F, G, X) \
  F(SYSID, rt::Long)          \
  F(BKM_SYSID, rt::Long)      \
  F(BKY_SYSID, rt::Long)      \
  F(DESC, rt::String<50>)     \
  F(ADDR, rt::String<30>)     \
  F(CITY, rt::String<13>)     \
  F(ZIP, rt::String<9>)       \
  F(PHONE, rt::DecimalField<11, 0>)
#define BKZ_DEFAULTS(F, G, X)            \
  F(DEVICECODE, rt::String<1>)           \
  F(CURRENCYCODE, rt::String<3>)         \
  F(COUNTRYCODE, rt::String<3>)          \
  F(LANGUAGEINDICATOR, rt::String<2>)    \
  F(TIMEZONEDIFFERENTIAL, rt::String<3>) \
  F(MERCHANTCATEGORYCODE, rt::String<4>) \
  F(REQUESTEDACI, rt::String<1>)         \
  F(AUTHTRANSCODE, rt::String<2>)        \
  F(CARDHOLDERIDCODE, rt::String<1>)     \
  F(ACCOUNTDATASOURCE, rt::String<1>)
// The block takes 194 bytes, 21 of them in the DEFAULTS group. NEXTSEQNUM and NEXTBATCHNUMBER are
// texts of four and three characters, not numbers, so a counter written to them has to fit that
// width.
#define BKZ_MERCHANT(F, G, X)              \
  F(SOURCE_MERCHANTCITY, rt::String<1>)    \
  F(USEZIPASCITYCODE, rt::Byte)            \
  F(ACTIVE, rt::Byte)                      \
  F(FLAG_ECOMMERCE, rt::Byte)              \
  F(OPTION_TRANTYPE, rt::String<1>)        \
  F(ACQUIRERBIN, rt::String<6>)            \
  F(AGENTBANKNUMBER, rt::String<6>)        \
  F(AGENTCHAINNUMBER, rt::String<6>)       \
  F(MERCHANTNUMBER, rt::String<12>)        \
  F(STORENUMBER, rt::String<4>)            \
  F(TERMINALNUMBER, rt::String<4>)         \
  F(CITYCODE, rt::String<9>)               \
  F(INDUSTRYCODE, rt::String<1>)           \
  F(MERCHANTNAME, rt::String<25>)          \
  F(MERCHANTCITY, rt::String<13>)          \
  F(MERCHANTSTATE, rt::String<2>)          \
  F(MERCHANTLOCATIONNUMBER, rt::String<5>) \
  F(TERMINALID, rt::String<8>)             \
  F(NEXTSEQNUM, rt::String<4>)             \
  F(NEXTBATCHNUMBER, rt::String<3>)        \
  F(DATEOFLASTBATCH001, rt::Long)          \
  F(RIID, rt::String<6>)                   \
  F(SHARINGGROUPS, rt::String<30>)         \
  F(MERCHANTABANUM, rt::String<9>)         \
  F(MERCHSETTLEAGENTNUM, rt::String<4>)    \
  F(REIMBURSEMENTATTRIB, rt::String<1>)    \
  F(KEYSETIDENTIFIER, rt::String<6>)       \
  G(DEFAULTS, BKZ_DEFAULTS)
#define BKVTZ_3_FIELDS(F, G, X)                \
  BKZ_LOCATION(F, G, X)                        \
  F(OFFLINEAUTHPHONE, rt::DecimalField<11, 0>) \
  BKZ_MERCHANT(F, G, X)
// The new fields come last, so every field of set 3 keeps its offset: EMV_FLAG starts at 320,
// EMV_HOST at 321 and EMV_PORT at 449, which ends the record at 453.
#define BKVTZ_FIELDS(F, G, X)  \
  BKVTZ_3_FIELDS(F, G, X)      \
  F(EMV_FLAG, rt::Byte)        \
  F(EMV_HOST, rt::String<128>) \
  F(EMV_PORT, rt::Long)
// An own list for the same fields gives set 2 its own record type and layout, although both sets
// have 320 bytes and identical offsets.
#define BKVTZ_2_FIELDS(F, G, X) BKVTZ_3_FIELDS(F, G, X)
// Without the 6-byte offline phone the merchant block starts at offset 120 instead of 126, so the
// fields from SOURCE_MERCHANTCITY onward are shifted against the other sets.
#define BKVTZ_1_FIELDS(F, G, X) \
  BKZ_LOCATION(F, G, X)         \
  BKZ_MERCHANT(F, G, X)
RT_RECORD(BKvtzRecord, BKVTZ_FIELDS)
RT_RECORD(BKvtz_3Record, BKVTZ_3_FIELDS)
RT_RECORD(BKvtz_2Record, BKVTZ_2_FIELDS)
RT_RECORD(BKvtz_1Record, BKVTZ_1_FIELDS)
static_assert(sizeof(BKvtzRecord) == 453 && sizeof(BKvtz_3Record) == 320 && sizeof(BKvtz_2Record) == 320);
static_assert(sizeof(BKvtz_1Record) == 314);

inline constexpr rt::KeyDecl BKZ_K__{"BKZ:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl BKZ_K_DESC{"BKZ:K_DESC", "DESC", rt::keyUnique | rt::keyOptional};
// The key is not unique, so it does not stop two terminals of one merchant from having the same
// TERMINALNUMBER; a search by these two values may find more than one record.
inline constexpr rt::KeyDecl BKZ_K_TERMINAL{"BKZ:K_TERMINAL", "BKY_SYSID TERMINALNUMBER", rt::keyOptional};
// Groups the terminals by merchant and orders them by SYSID within it. A terminal with BKY_SYSID 0
// is still in the key as long as its SYSID is not zero.
inline constexpr rt::KeyDecl BKZ_K_MERCHANT{"BKZ:K_MERCHANT", "BKY_SYSID SYSID", rt::keyOptional};
// Differs from BKZ_K__ in lacking keyPrimary; it is still unique and still leaves out a zero
// SYSID.
inline constexpr rt::KeyDecl BKZ_2_K__{"BKZ_2:K__", "SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl BKvtzDecl{.label = "BKvtz",
                                         .prefix = "BKZ",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKVTZ.BTV",
                                         .nameVariable = conv::targetName,
                                         .layout = &BKvtzRecordLayout,
                                         .keys = {&BKZ_K__, &BKZ_K_DESC, &BKZ_K_TERMINAL, &BKZ_K_MERCHANT}};
inline constexpr rt::TableDecl BKvtz_3Decl =
    conv::oldSet(BKvtzDecl, "BKvtz_3", "BKZ_3", BKvtz_3RecordLayout, "", BKvtzDecl.keys);
// The key list is written out because only its first entry changes; the other three keys are the
// current ones, at the same positions. Passing BKvtzDecl.keys here would make this declaration
// match set 3 in fields and keys alike.
inline constexpr rt::TableDecl BKvtz_2Decl = conv::oldSet(BKvtzDecl, "BKvtz_2", "BKZ_2", BKvtz_2RecordLayout, "",
                                                          {&BKZ_2_K__, &BKZ_K_DESC, &BKZ_K_TERMINAL, &BKZ_K_MERCHANT});
inline constexpr rt::TableDecl BKvtz_1Decl = conv::oldSet(BKvtzDecl, "BKvtz_1", "BKZ_1", BKvtz_1RecordLayout, "",
                                                          {&BKZ_2_K__, &BKZ_K_DESC, &BKZ_K_TERMINAL, &BKZ_K_MERCHANT});
static_assert(rt::valid(BKvtzDecl) && rt::valid(BKvtz_3Decl) && rt::valid(BKvtz_2Decl) && rt::valid(BKvtz_1Decl));

// Only the current set gets a table here; the old sets remain plain declarations.
RT_THREAD_TABLE(BKvtz, BKZ, BKvtzRecord, BKvtzDecl)
