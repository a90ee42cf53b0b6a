// `PBzip` (prefix ZIP): the zip codes with their country, state, city, county, group, zone, area
// code, tax area and territory; 83 bytes. Its file "PBZIP.BTV" lies in the zip-code folder the
// Central settings name, else with the data. Old sets 3 (ZIP_3), 2 (ZIP_2) and 1 (ZIP_1) in the same
// file have no SYSID; set 2 also no COUNTY or ACTIVE, set 1 no tax area, territory or default-city
// flag. Keys compare texts without regard to case; ZIP:K_ZIP and ZIP:K_ACTIVE_ZIP keep records
// whose components are all zero or blank, the others leave them out.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define ZIP_PLACE(F, G, X)  \
  F(COUNTRY, rt::String<3>) \
  F(STATE, rt::String<5>)   \
  F(CITY, rt::String<20>)
#define ZIP_AREA(F, G, X) \
  F(GRP, rt::String<3>)   \
  F(ZONE, rt::String<3>)  \
  F(PH_A, rt::String<3>)
#define ZIP_TAX(F, G, X)    \
  F(TAXAREA, rt::String<5>) \
  F(TERR, rt::String<5>)    \
  F(FLAG_DEFAULTCITY, rt::Byte)
#define PBZIP_3_FIELDS(F, G, X) \
  ZIP_PLACE(F, G, X)            \
  F(COUNTY, rt::String<20>)     \
  F(ZIP, rt::String<10>)        \
  ZIP_AREA(F, G, X)             \
  ZIP_TAX(F, G, X)              \
  F(ACTIVE, rt::Byte)
#define PBZIP_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  PBZIP_3_FIELDS(F, G, X)
#define PBZIP_2_FIELDS(F, G, X) \
  ZIP_PLACE(F, G, X)            \
  F(ZIP, rt::String<10>)        \
  ZIP_AREA(F, G, X)             \
  ZIP_TAX(F, G, X)
#define PBZIP_1_FIELDS(F, G, X) \
  ZIP_PLACE(F, G, X)            \
  F(ZIP, rt::String<10>)        \
  ZIP_AREA(F, G, X)             \
  F(NULL_, rt::Byte)
RT_RECORD(PBzipRecord, PBZIP_FIELDS)
RT_RECORD(PBzip_3Record, PBZIP_3_FIELDS)
RT_RECORD(PBzip_2Record, PBZIP_2_FIELDS)
RT_RECORD(PBzip_1Record, PBZIP_1_FIELDS)
static_assert(sizeof(PBzipRecord) == 83 && sizeof(PBzip_3Record) == 79 && sizeof(PBzip_2Record) == 58);
static_assert(sizeof(PBzip_1Record) == 48);

inline constexpr rt::KeyDecl ZIP_K__{"ZIP:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ZIP_K_CITY{"ZIP:K_CITY", "CITY ZIP", rt::keyOptional};
inline constexpr rt::KeyDecl ZIP_K_ZIP{"ZIP:K_ZIP", "ZIP CITY", rt::keyDuplicates};
inline constexpr rt::KeyDecl ZIP_K_ZIP_DEFAULT{"ZIP:K_ZIP_DEFAULT", "ZIP FLAG_DEFAULTCITY", rt::keyOptional};
inline constexpr rt::KeyDecl ZIP_K_ACTIVE_CITY{"ZIP:K_ACTIVE_CITY", "ACTIVE CITY ZIP", rt::keyOptional};
inline constexpr rt::KeyDecl ZIP_K_ACTIVE_ZIP{"ZIP:K_ACTIVE_ZIP", "ACTIVE ZIP CITY", rt::keyDuplicates};

inline constexpr rt::TableDecl PBzipDecl{
    .label = "PBzip",
    .prefix = "ZIP",
    .driver = rt::Driver::Btrieve,
    .file = "PBZIP.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &PBzipRecordLayout,
    .keys = {&ZIP_K__, &ZIP_K_CITY, &ZIP_K_ZIP, &ZIP_K_ZIP_DEFAULT, &ZIP_K_ACTIVE_CITY, &ZIP_K_ACTIVE_ZIP}};
inline constexpr rt::TableDecl PBzip_3Decl =
    conv::oldSet(PBzipDecl, "PBzip_3", "ZIP_3", PBzip_3RecordLayout, "/PAGESIZE=4096",
                 {&ZIP_K_CITY, &ZIP_K_ZIP, &ZIP_K_ZIP_DEFAULT, &ZIP_K_ACTIVE_CITY, &ZIP_K_ACTIVE_ZIP});
inline constexpr rt::TableDecl PBzip_2Decl = conv::oldSet(
    PBzipDecl, "PBzip_2", "ZIP_2", PBzip_2RecordLayout, "/PAGESIZE=512", {&ZIP_K_CITY, &ZIP_K_ZIP, &ZIP_K_ZIP_DEFAULT});
inline constexpr rt::TableDecl PBzip_1Decl =
    conv::oldSet(PBzipDecl, "PBzip_1", "ZIP_1", PBzip_1RecordLayout, "/PAGESIZE=512", {&ZIP_K_CITY, &ZIP_K_ZIP});
static_assert(rt::valid(PBzipDecl) && rt::valid(PBzip_3Decl) && rt::valid(PBzip_2Decl) && rt::valid(PBzip_1Decl));

RT_THREAD_TABLE(PBzip, ZIP, PBzipRecord, PBzipDecl)
