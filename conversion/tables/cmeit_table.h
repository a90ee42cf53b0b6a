// `CMeit` (prefix EIT): the contact entries, one record per contact typed in for later import:
// name, address, phone and fax, source, salesperson and installer, four receivers and an e-mail
// address; 771 bytes, no keys. Old set 1 (EIT_1, 701 bytes, "CMEIT.BTV") had no e-mail address.
#pragma once

#include <cstddef>

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// One receiver: its activation date, model and three serial numbers.
#define EIT_RECEIVER(F, R)      \
  F(R##ACTIVEDATE, rt::Long)    \
  F(R##MODEL, rt::String<10>)   \
  F(R##SERIAL1, rt::String<30>) \
  F(R##SERIAL2, rt::String<30>) \
  F(R##SERIAL3, rt::String<30>)
#define EIT_CONTACT(F, G, X)    \
  F(NAME, rt::String<30>)       \
  F(FIRSTNAME, rt::String<15>)  \
  F(LASTNAME, rt::String<20>)   \
  F(DEAR, rt::String<20>)       \
  F(ADD1, rt::String<30>)       \
  F(ADD2, rt::String<30>)       \
  F(CITY, rt::String<20>)       \
  F(STATE, rt::String<5>)       \
  F(ZIP, rt::String<10>)        \
  F(COUNTRY, rt::String<3>)     \
  F(PH_A, rt::String<3>)        \
  F(PH_N, rt::String<10>)       \
  F(FX_A, rt::String<3>)        \
  F(FX_N, rt::String<10>)       \
  F(SOURCECODE, rt::String<5>)  \
  F(SOURCEDESC, rt::String<20>) \
  F(SLSP, rt::String<3>)        \
  F(SLSPNAME, rt::String<20>)   \
  F(INST, rt::String<3>)        \
  F(INSTNAME, rt::String<20>)   \
  EIT_RECEIVER(F, R1)           \
  EIT_RECEIVER(F, R2)           \
  EIT_RECEIVER(F, R3)           \
  EIT_RECEIVER(F, R4)
#define EIT_DUPLICATE(F, G, X) \
  F(DUPE, rt::Long)            \
  F(DUPEFLAG, rt::Byte)
#define CMEIT_FIELDS(F, G, X) \
  EIT_CONTACT(F, G, X)        \
  F(EMAIL, rt::String<70>)    \
  EIT_DUPLICATE(F, G, X)
#define CMEIT_1_FIELDS(F, G, X) \
  EIT_CONTACT(F, G, X)          \
  EIT_DUPLICATE(F, G, X)
RT_RECORD(CMeitRecord, CMEIT_FIELDS)
RT_RECORD(CMeit_1Record, CMEIT_1_FIELDS)
static_assert(sizeof(CMeitRecord) == 771 && sizeof(CMeit_1Record) == 701);
static_assert(offsetof(CMeitRecord, R2ACTIVEDATE) == 384 && offsetof(CMeitRecord, EMAIL) == 696);

inline constexpr rt::TableDecl CMeitDecl{.label = "CMeit",
                                         .prefix = "EIT",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "CMEIT.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &CMeitRecordLayout};
inline constexpr rt::TableDecl CMeit_1Decl =
    conv::oldSet(CMeitDecl, "CMeit_1", "EIT_1", CMeit_1RecordLayout, "/PAGESIZE=2048", {});
static_assert(rt::valid(CMeitDecl) && rt::valid(CMeit_1Decl));

RT_THREAD_TABLE(CMeit, EIT, CMeitRecord, CMeitDecl)
