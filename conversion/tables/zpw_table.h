// The zip-code reference table (prefix ZPW): city, state, county, area code, time zone and map
// position of each zip code; 82 bytes. No step of the conversion opens it and no file name is
// fixed for it; it is declared so that its layout is known. Keys compare texts without regard to
// case; only ZPW:ZPW_K__ is unique, and only it leaves out records whose components are all zero.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"

#define ZPW_FIELDS(F, G, X)             \
  F(SYSID, rt::Long)                    \
  F(CITY, rt::String<28>)               \
  F(PRIMARYCITYFLAG, rt::String<1>)     \
  X(STATE, "StateCode", rt::String<2>)  \
  F(ZIP, rt::String<5>)                 \
  F(COUNTY, rt::String<20>)             \
  F(AREACODE, rt::String<3>)            \
  F(TIMEZONE, rt::String<2>)            \
  F(DAYLIGHTSAVINGSFLAG, rt::String<1>) \
  F(LATITUDE, rt::DecimalField<7, 4>)   \
  F(LONGITUDE, rt::DecimalField<7, 4>)  \
  F(MILEGRIDEAST, rt::String<4>)        \
  F(MILEGRIDNORTH, rt::String<4>)
RT_RECORD(ZPWRecord, ZPW_FIELDS)
static_assert(sizeof(ZPWRecord) == 82);

inline constexpr rt::KeyDecl ZPW_ZPW_K__{"ZPW:ZPW_K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ZPW_K_ZIPPRIMARY{"ZPW:K_ZIPPRIMARY", "ZIP PRIMARYCITYFLAG"};
inline constexpr rt::KeyDecl ZPW_K_ZIPCITY{"ZPW:K_ZIPCITY", "ZIP CITY SYSID"};
inline constexpr rt::KeyDecl ZPW_K_CITYZIP{"ZPW:K_CITYZIP", "CITY ZIP SYSID"};
inline constexpr rt::KeyDecl ZPW_K_STCTZIP{"ZPW:K_STCTZIP", "STATE CITY ZIP SYSID"};
inline constexpr rt::KeyDecl ZPW_K_STCOCITYZIP{"ZPW:K_STCOCITYZIP", "STATE COUNTY CITY ZIP SYSID"};
inline constexpr rt::KeyDecl ZPW_K_AREACODE{"ZPW:K_AREACODE", "AREACODE ZIP"};
inline constexpr rt::TableDecl ZPWDecl{.label = "ZPW",
                                       .prefix = "ZPW",
                                       .driver = rt::Driver::Btrieve,
                                       .nameVariable = conv::targetName,
                                       .options = "/PAGESIZE=4096",
                                       .layout = &ZPWRecordLayout,
                                       .keys = {&ZPW_ZPW_K__, &ZPW_K_ZIPPRIMARY, &ZPW_K_ZIPCITY, &ZPW_K_CITYZIP,
                                                &ZPW_K_STCTZIP, &ZPW_K_STCOCITYZIP, &ZPW_K_AREACODE}};
static_assert(rt::valid(ZPWDecl));
