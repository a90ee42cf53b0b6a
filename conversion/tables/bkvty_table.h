// `BKvty` (prefix BKY): the card-processing merchants of a bank account: address, phones,
// merchant numbers, the default codes of a transaction and the card kinds supported; 280 bytes.
// Old sets in "BKVTY.BTV": set 2 (BKY_2) lacks the 10 reserved characters, set 1 (BKY_1) also the
// offline authorisation phone. Keys compare texts without regard to case and leave out records
// whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Builds the current merchant record and two older ones from four shared field lists, then
// declares a table for each with the same three keys. The sets differ only in which fields stand
// between the shared parts, so the same field can have a different offset in each set and has to
// be reached through that set's own record or layout. A field added to a shared list would
// lengthen all three records, and the size asserts would then stop the build.
#define BKY_LOCATION(F, G, X) \
  F(SYSID, rt::Long)          \
  F(BKM_SYSID, rt::Long)      \
  F(DESC, rt::String<50>)     \
  F(ADDR, rt::String<30>)     \
  F(CITY, rt::String<13>)     \
  F(ZIP, rt::String<9>)       \
  F(PHONE, rt::DecimalField<11, 0>)
#define BKY_DEFAULTS(F, G, X)            \
  F(COUNTRYCODE, rt::String<3>)          \
  F(MERCHANTCATEGORYCODE, rt::String<4>) \
  F(AUTHTRANSCODE, rt::String<2>)        \
  F(REQUESTEDACI, rt::String<1>)
// This block takes 142 bytes, the last 10 of them the DEFAULTS group. It starts at offset 122 in
// the current set and set 2, but at 116 in set 1, where no offline phone precedes it.
#define BKY_MERCHANT(F, G, X)           \
  F(SOURCE_MERCHANTCITY, rt::String<1>) \
  F(USEZIPASCITYCODE, rt::Byte)         \
  F(ACTIVE, rt::Byte)                   \
  F(FLAG_ECOMMERCE, rt::Byte)           \
  F(OPTION_TRANTYPE, rt::String<1>)     \
  F(MERCHANTNUMBER, rt::String<12>)     \
  F(ACQUIRERBIN, rt::String<6>)         \
  F(AGENTBANKNUMBER, rt::String<6>)     \
  F(AGENTCHAINNUMBER, rt::String<6>)    \
  F(INDUSTRYCODE, rt::String<1>)        \
  F(MERCHANTNAME, rt::String<25>)       \
  F(MERCHANTCITY, rt::String<13>)       \
  F(MERCHANTSTATE, rt::String<2>)       \
  F(RIID, rt::String<6>)                \
  F(SHARINGGROUPS, rt::String<30>)      \
  F(MERCHANTABANUM, rt::String<9>)      \
  F(MERCHSETTLEAGENTNUM, rt::String<4>) \
  F(REIMBURSEMENTATTRIB, rt::String<1>) \
  F(KEYSETIDENTIFIER, rt::String<6>)    \
  G(DEFAULTS, BKY_DEFAULTS)
#define BKY_CARDS(F, G, X)      \
  F(FLAG_SUPPORTVISA, rt::Byte) \
  F(FLAG_SUPPORTMC, rt::Byte)   \
  F(FLAG_SUPPORTAMEX, rt::Byte) \
  F(FLAG_SUPPORTDISC, rt::Byte) \
  F(FLAG_SUPPORTDINE, rt::Byte) \
  F(FLAG_SUPPORTJCB, rt::Byte)
// RESERVED sits before the card flags, not at the end: FLAG_SUPPORTVISA is at offset 274 here, at
// 264 in set 2 and at 258 in set 1. A set 2 record read in this layout would have its six flags
// taken for reserved characters.
#define BKVTY_FIELDS(F, G, X)                  \
  BKY_LOCATION(F, G, X)                        \
  F(OFFLINEAUTHPHONE, rt::DecimalField<11, 0>) \
  BKY_MERCHANT(F, G, X)                        \
  F(RESERVED, rt::String<10>)                  \
  BKY_CARDS(F, G, X)
#define BKVTY_2_FIELDS(F, G, X)                \
  BKY_LOCATION(F, G, X)                        \
  F(OFFLINEAUTHPHONE, rt::DecimalField<11, 0>) \
  BKY_MERCHANT(F, G, X)                        \
  BKY_CARDS(F, G, X)
// The missing packed phone number of 11 digits takes 6 bytes, hence 264 against the 270 of set 2.
#define BKVTY_1_FIELDS(F, G, X) \
  BKY_LOCATION(F, G, X)         \
  BKY_MERCHANT(F, G, X)         \
  BKY_CARDS(F, G, X)
RT_RECORD(BKvtyRecord, BKVTY_FIELDS)
RT_RECORD(BKvty_2Record, BKVTY_2_FIELDS)
RT_RECORD(BKvty_1Record, BKVTY_1_FIELDS)
static_assert(sizeof(BKvtyRecord) == 280 && sizeof(BKvty_2Record) == 270 && sizeof(BKvty_1Record) == 264);

inline constexpr rt::KeyDecl BKY_K__{"BKY:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
// Since texts compare without regard to case, "Main Shop" and "MAIN SHOP" count as duplicates,
// while several records with a blank DESC can exist because they are not in the key.
inline constexpr rt::KeyDecl BKY_K_DESC{"BKY:K_DESC", "DESC", rt::keyUnique | rt::keyOptional};
// SYSID as the second component puts the merchants of one bank account in SYSID order.
inline constexpr rt::KeyDecl BKY_K_BKM{"BKY:K_BKM", "BKM_SYSID SYSID", rt::keyOptional};

inline constexpr rt::TableDecl BKvtyDecl{.label = "BKvty",
                                         .prefix = "BKY",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "BKVTY.BTV",
                                         .nameVariable = conv::targetName,
                                         .layout = &BKvtyRecordLayout,
                                         .keys = {&BKY_K__, &BKY_K_DESC, &BKY_K_BKM}};
// The old sets can reuse the current key list because SYSID, DESC and BKM_SYSID are in
// BKY_LOCATION, which opens each of the three records.
inline constexpr rt::TableDecl BKvty_2Decl =
    conv::oldSet(BKvtyDecl, "BKvty_2", "BKY_2", BKvty_2RecordLayout, "", BKvtyDecl.keys);
inline constexpr rt::TableDecl BKvty_1Decl =
    conv::oldSet(BKvtyDecl, "BKvty_1", "BKY_1", BKvty_1RecordLayout, "", BKvtyDecl.keys);
// The declarations are constants, so one that rt::valid rejects stops the build rather than a
// conversion run.
static_assert(rt::valid(BKvtyDecl) && rt::valid(BKvty_2Decl) && rt::valid(BKvty_1Decl));

RT_THREAD_TABLE(BKvty, BKY, BKvtyRecord, BKvtyDecl)
